// Where the clock's raised plate draws its bevel. No window code here.
#pragma once

#include <array>

#include "suite_facts.h"

// One line of the bevel, as an inclusive run of pixels.
struct BevelLine {
    bool light;  // white when true, dark grey otherwise
    int left, top, right, bottom;
};

// The two-pixel raised bevel of a client area w by h pixels (each held to
// kCoordMin..kCoordMax first, as are the fields of ClockBox's client).
std::array<BevelLine, 8> BevelLines(int w, int h);

// The plate inside the bevel, where the digits go: the client less 2 pixels a side.
Box ClockBox(const Box& client);
