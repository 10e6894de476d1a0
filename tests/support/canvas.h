// A 32-bit top-down bitmap in memory to draw into and read back, so that
// drawing functions are tested without the screen.
#pragma once

#include <windows.h>

#include <cstdint>

#include "win_guards.h"

namespace harness {

// The colour of a pixel nothing has drawn on.
inline constexpr COLORREF kUnpainted = RGB(255, 0, 255);

class Canvas {
public:
    // Every pixel starts as kUnpainted, a colour no drawing of the suite uses.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    // False when the bitmap could not be made.
    bool valid() const { return bits_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const;
    // Pixels of one colour on row y between x0 (included) and x1 (excluded).
    int count(int y, int x0, int x1, COLORREF colour) const;
    // Pixels of one colour in a rectangle.
    int count(const RECT& r, COLORREF colour) const;

private:
    int width_, height_;
    MemoryDC dc_;
    GdiObject<HBITMAP> bitmap_;
    uint32_t* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;  // put back before the bitmap goes
};

}  // namespace harness
