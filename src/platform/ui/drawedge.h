#pragma once
// The system's 3-D edges: one-pixel lines along the chosen sides of a
// rectangle in the colours of the system palette, raised (light above and
// left, dark below and right) or sunken (the other way round).
class QPainter;
class QPalette;

namespace vb {

enum EdgeBorder { BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8 };
enum EdgeSides { BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15, BF_SOFT = 0x1000 };

// The rectangle runs from (left, top) up to, not including, (right, bottom),
// in the painter's pixels. An outer edge lies on the rectangle, an inner one
// a pixel inside it. Colours come from the palette (the application's when none).
void DrawEdge(QPainter& painter, int left, int top, int right, int bottom, int edge, int sides);
void DrawEdge(QPainter& painter, int left, int top, int right, int bottom, int edge, int sides,
              const QPalette& palette);

} // namespace vb
