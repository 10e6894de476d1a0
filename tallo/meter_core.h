// The meter's arithmetic: layout of the bars, bar lengths, the grouped byte
// count, the "pos" setting and the free-percentage measure. No <windows.h>,
// so all of it is tested on its own.
#pragma once

#include <cstdint>
#include <string>

#include "suite_facts.h"

// The rectangles of the three bars and the memory line in a client area.
struct MeterLayout {
    int band;        // b = (H - 19) / 4
    int fontHeight;  // b - 4
    Box system, gdi, user, memory;
};

// How much the window's height must change so that (H - 19) divides by 4:
// minus the remainder (truncated towards zero); 0 when it already does.
int HeightCorrection(int clientHeight);

// Both take client sizes held to kCoordMin..kCoordMax first.
MeterLayout ComputeLayout(int clientWidth, int clientHeight);

// The filled length of a bar with percentage p inside (l, r): p * (r - l - 4) / 100.
// A bar too narrow to have an inside has no fill; percentages are held to 0..100.
int BarFill(int percent, const Box& bar);

// 1 000, 654 321, 12 345 678; below 1000 plain.
std::string GroupThousands(uint64_t value);
// "Memory %s bytes" with the grouped count.
std::string MemoryText(uint64_t bytes);

// The "pos" setting: left, top, width, height.
struct WindowPos {
    int left, top, width, height;
};
inline constexpr WindowPos kDefaultPos{10, 10, 200, 125};
inline constexpr char kDefaultPosText[] = "10 10 200 125";

// Four whitespace-separated integers within kCoordMin..kCoordMax, with a
// positive width and height; anything else gives false and leaves *out alone.
bool ParsePos(const char* text, WindowPos* out);
std::string FormatPos(const WindowPos& pos);

// Free per cent of a table of `limit` objects of which `used` are taken,
// truncated and kept within 0..100. A limit of 0 reads as all free.
int FreePercent(uint64_t used, uint64_t limit);
