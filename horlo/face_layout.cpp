#include "face_layout.h"

// Sizes and rectangles are held to screen coordinates as they come in, so the
// lines and the plate cannot overflow whatever the window reports.
std::array<BevelLine, 8> BevelLines(int w, int h) {
    w = HoldCoord(w);
    h = HoldCoord(h);
    return {{
        {true, 0, 0, w - 2, 0},           // top, outer
        {true, 0, 1, w - 3, 1},           // top, inner
        {true, 0, 0, 0, h - 2},           // left, outer
        {true, 1, 0, 1, h - 3},           // left, inner
        {false, 1, h - 1, w - 2, h - 1},  // bottom, outer
        {false, 2, h - 2, w - 2, h - 2},  // bottom, inner
        {false, w - 1, 0, w - 1, h - 2},  // right, outer
        {false, w - 2, 1, w - 2, h - 2},  // right, inner
    }};
}

Box ClockBox(const Box& c) {
    return {HoldCoord(c.left) + 2, HoldCoord(c.top) + 2, HoldCoord(c.right) - 2, HoldCoord(c.bottom) - 2};
}
