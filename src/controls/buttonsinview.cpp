#include "controls/buttonsinview.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"

#include <QFontMetrics>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace modControls {

namespace {

// The place the window gave a button, and the place the rule gave it in turn.
const char* const kGivenPlace = "quorvButtonGivenPlace";
const char* const kMovedPlace = "quorvButtonMovedPlace";

// The room kept between buttons and from a frame's edge, in twips.
constexpr int kGap = 60;

void Put(QWidget* w, const QRect& place) {
    if (place == w->geometry())
        return;
    if (!w->property(kGivenPlace).isValid())
        w->setProperty(kGivenPlace, w->geometry());
    w->setGeometry(place);
    w->setProperty(kMovedPlace, w->geometry());
}

// The width a button needs to show its caption whole.
int CaptionWidth(const QvCmd3* button) {
    QString caption = button->Caption();
    caption.remove(QLatin1Char('&'));
    return QFontMetrics(button->font()).horizontalAdvance(caption) + 8;
}

// The part of a frame that shows inside the frames around it, in its own coordinates.
QRect ShownPart(const QWidget* frame) {
    QRect shown = frame->rect();
    QPoint offset(0, 0);
    for (const QWidget* w = frame; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

// A button and the place the rule gives it.
struct Place {
    QvCmd3* button;
    QRect at;
};
// Buttons side by side, their places overlapping in height.
using Row = std::vector<Place>;

std::vector<Row> Rows(std::vector<Place> places) {
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.at.top() != b.at.top() ? a.at.top() < b.at.top() : a.at.left() < b.at.left();
    });
    std::vector<Row> rows;
    for (const Place& p : places) {
        if (!rows.empty() && p.at.top() <= rows.back().back().at.bottom())
            rows.back().push_back(p);
        else
            rows.push_back({p});
    }
    return rows;
}

// The place the row's buttons take together.
QRect Extent(const Row& row) {
    QRect extent;
    for (const Place& p : row)
        extent |= p.at;
    return extent;
}
int Top(const Row& row) { return Extent(row).top(); }
int Bottom(const Row& row) { return Extent(row).bottom() + 1; }
int Left(const Row& row) { return Extent(row).left(); }
int Right(const Row& row) { return Extent(row).right() + 1; }

// A row sticking out at a side moves in whole; one wider than the frame shows
// narrows its buttons, none below its caption, and its gaps where that is not enough.
void KeepRowInside(Row& row, const QRect& shown) {
    const int left = Left(row), right = Right(row);
    if (left >= shown.left() && right <= shown.right() + 1)
        return;
    const int room = shown.width(), span = right - left;
    if (span <= room) {
        const int margin = std::min(TwipsToPixelsX(kGap), (room - span) / 2);
        const int newLeft = std::clamp(left, shown.left() + margin, shown.right() + 1 - margin - span);
        for (Place& p : row)
            p.at.translate(newLeft - left, 0);
        return;
    }
    int widths = 0, needs = 0;
    for (const Place& p : row) {
        widths += p.at.width();
        needs += CaptionWidth(p.button);
    }
    const int gaps = row.size() > 1 && needs + span - widths <= room ? (span - widths) / int(row.size() - 1) : 0;
    const int available = room - gaps * int(row.size() - 1);
    int x = shown.left();
    for (Place& p : row) {
        const int width = std::max(CaptionWidth(p.button), p.at.width() * available / widths);
        p.at = QRect(x, p.at.top(), width, p.at.height());
        x += width + gaps;
    }
}

// The rows placed as low as they stood but above `limit`, each `gap` above the
// next; whether the first then stays clear of `ceiling`.
bool CloseUp(std::vector<Row>& rows, int limit, int gap, int ceiling) {
    int avail = limit;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const int shift = std::min(0, avail - Bottom(*row));
        for (Place& p : *row)
            p.at.translate(0, shift);
        avail = Top(*row) - gap;
    }
    return Top(rows.front()) >= ceiling;
}

// The lowest two rows of one button each that can share a row, halves of the
// column's width with a gap between them, shown whole: merged. False when none can.
bool ShareRow(std::vector<Row>& rows, int left, int right, int gap) {
    const int half = (right - left - gap) / 2;
    for (int i = int(rows.size()) - 1; i >= 1; --i) {
        Row& upper = rows[size_t(i - 1)];
        Row& lower = rows[size_t(i)];
        if (upper.size() != 1 || lower.size() != 1 || CaptionWidth(upper[0].button) > half ||
            CaptionWidth(lower[0].button) > half)
            continue;
        upper[0].at = QRect(left, upper[0].at.top(), half, upper[0].at.height());
        lower[0].at = QRect(right - half, upper[0].at.top(), half, lower[0].at.height());
        upper.push_back(lower[0]);
        rows.erase(rows.begin() + i);
        return true;
    }
    return false;
}

// A column of buttons running out at the bottom of what the frame shows: the
// buttons under the last other control above them close up, and then, as far as
// needed, share rows.
void KeepColumnInside(QWidget* frame, std::vector<Place>& places, const QRect& shown) {
    const int limit = shown.bottom() + 1;
    int left = INT_MAX, right = INT_MIN, firstOut = INT_MAX;
    for (const Place& p : places)
        if (p.at.bottom() + 1 > limit) {
            left = std::min(left, p.at.left());
            right = std::max(right, p.at.right() + 1);
            firstOut = std::min(firstOut, p.at.top());
        }
    if (firstOut == INT_MAX)
        return;
    // The column ends above at the lowest other control over it.
    int ceiling = shown.top();
    for (QObject* o : frame->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden() || qobject_cast<QvCmd3*>(w))
            continue;
        const QRect r = w->geometry();
        if (Overlap(r.left(), r.right() + 1, left, right) && r.top() < firstOut)
            ceiling = std::max(ceiling, r.bottom() + 1);
    }
    std::vector<Place> column;
    for (const Place& p : places)
        if (Overlap(p.at.left(), p.at.right() + 1, left, right) && p.at.top() >= ceiling)
            column.push_back(p);
    std::vector<Row> rows = Rows(column);
    if (rows.empty())
        return; // another control stands beside the buttons out of view, over the whole column
    for (const Row& row : rows) {
        left = std::min(left, Left(row));
        right = std::max(right, Right(row));
    }
    const int gap = TwipsToPixelsY(kGap);
    const int clear = std::min(gap, Top(rows.front()) - ceiling);
    // Closed up with a margin under the column, else down to the edge.
    const auto fits = [&](std::vector<Row>& out) {
        for (const int margin : {gap, 0}) {
            out = rows;
            if (CloseUp(out, limit - margin, gap, ceiling + clear))
                return true;
        }
        return false;
    };
    std::vector<Row> placed;
    while (!fits(placed) && ShareRow(rows, left, right, TwipsToPixelsX(kGap))) {
    }
    std::map<QvCmd3*, QRect> at;
    for (const Row& row : placed)
        for (const Place& p : row)
            at[p.button] = p.at;
    for (Place& p : places)
        if (const auto it = at.find(p.button); it != at.end())
            p.at = it->second;
}

} // namespace

void KeepButtonsInView(QWidget* frame) {
    // The buttons by the frame that holds them, outer frames first.
    std::vector<QWidget*> frames;
    std::map<QWidget*, std::vector<Place>> held;
    for (QvCmd3* b : frame->findChildren<QvCmd3*>()) {
        QWidget* holder = b->parentWidget();
        if (b->isHidden() || b->isWindow() || qobject_cast<QvControl*>(holder))
            continue;
        if (!held.count(holder))
            frames.push_back(holder);
        held[holder].push_back({b, b->geometry()});
    }
    for (QWidget* holder : frames) {
        std::vector<Place>& places = held[holder];
        const QRect shown = ShownPart(holder);
        if (shown.isEmpty())
            continue;
        std::vector<Row> rows = Rows(places);
        places.clear();
        for (Row& row : rows) {
            KeepRowInside(row, shown);
            places.insert(places.end(), row.begin(), row.end());
        }
        KeepColumnInside(holder, places, shown);
        for (const Place& p : places)
            Put(p.button, p.at);
    }
}

void TakeBackButtonsInView(QWidget* window) {
    for (QvCmd3* b : window->findChildren<QvCmd3*>()) {
        const QVariant moved = b->property(kMovedPlace);
        if (!moved.isValid())
            continue;
        // A button the window placed anew since keeps that place.
        if (b->geometry() == moved.toRect())
            b->setGeometry(b->property(kGivenPlace).toRect());
        b->setProperty(kMovedPlace, QVariant());
        b->setProperty(kGivenPlace, QVariant());
    }
}

} // namespace modControls
