/*
 * Draws three-dimensional borders as up to two one-pixel rings, the outer first and the inner
 * inside it. The edge bits choose raised or sunken for each ring, the side bits which lines
 * appear, and the palette supplies the colours. The overload without a palette passes on the
 * application's.
 */
#include "platform/ui/drawedge.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace vb {

namespace {

// Light (top and left) and dark (bottom and right) colours of one edge.
struct EdgeColours {
    QPalette::ColorRole topLeft, bottomRight;
};

EdgeColours ColoursOf(int border, bool soft) {
    // The soft style swaps the top and left colours between the outer and inner ring: raised takes
    // Light outside and Midlight inside instead of the reverse, sunken Shadow and Dark. Bottom and
    // right stay the same.
    switch (border) {
    case BDR_RAISEDOUTER:
        return {soft ? QPalette::Light : QPalette::Midlight, QPalette::Shadow};
    case BDR_SUNKENOUTER:
        return {soft ? QPalette::Shadow : QPalette::Dark, QPalette::Light};
    case BDR_RAISEDINNER:
        return {soft ? QPalette::Midlight : QPalette::Light, QPalette::Dark};
    default:
        return {soft ? QPalette::Dark : QPalette::Shadow, QPalette::Midlight}; // BDR_SUNKENINNER
    }
}

void DrawRing(QPainter& p, int l, int t, int r, int b, int sides, const EdgeColours& c, const QPalette& pal) {
    // Nothing is drawn in an empty rectangle, such as the inner ring of a box two pixels wide once
    // both sides have moved in.
    if (r <= l || b <= t)
        return;
    p.setPen(pal.color(c.topLeft));
    // Right and bottom are exclusive: a box from 0 to 10 has its last pixels at 9.
    if (sides & BF_LEFT)
        p.drawLine(l, t, l, b - 1);
    if (sides & BF_TOP)
        p.drawLine(l, t, r - 1, t);
    // The dark lines own the corners they share with the light ones.
    p.setPen(pal.color(c.bottomRight));
    if (sides & BF_RIGHT)
        p.drawLine(r - 1, t, r - 1, b - 1);
    if (sides & BF_BOTTOM)
        p.drawLine(l, b - 1, r - 1, b - 1);
}

} // namespace

void DrawEdge(QPainter& painter, int left, int top, int right, int bottom, int edge, int sides) {
    DrawEdge(painter, left, top, right, bottom, edge, sides, QApplication::palette());
}

void DrawEdge(QPainter& painter, int left, int top, int right, int bottom, int edge, int sides,
              const QPalette& palette) {
    painter.save();
    // Smoothing could spread these one-pixel lines over neighbouring pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const bool soft = sides & BF_SOFT;
    if (const int outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        // When both outer bits are set, raised wins; the inner ring follows the same rule.
        DrawRing(painter, left, top, right, bottom, sides,
                 ColoursOf(outer & BDR_RAISEDOUTER ? BDR_RAISEDOUTER : BDR_SUNKENOUTER, soft), palette);
        // Moves in only the sides that were drawn, so the inner ring reaches the full edge where a
        // side is left out. From 0 to 10 with BF_LEFT alone, it spans 1 to 10.
        if (sides & BF_LEFT)
            ++left;
        if (sides & BF_TOP)
            ++top;
        if (sides & BF_RIGHT)
            --right;
        if (sides & BF_BOTTOM)
            --bottom;
    }
    if (const int inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        DrawRing(painter, left, top, right, bottom, sides,
                 ColoursOf(inner & BDR_RAISEDINNER ? BDR_RAISEDINNER : BDR_SUNKENINNER, soft), palette);
    // Gives the caller back its own pen and render hints.
    painter.restore();
}

} // namespace vb
