#include "face_layout.h"

std::array<BevelLine, 8> BevelLines(int w, int h) {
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

Box ClockBox(const Box& c) { return {c.left + 2, c.top + 2, c.right - 2, c.bottom - 2}; }
