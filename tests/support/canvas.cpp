/*
 * Draws go through a memory DC into a DIB section whose pixels are then read straight from memory;
 * if the bitmap cannot be made, reads give CLR_INVALID.
 */
#include "canvas.h"

namespace harness {

Canvas::Canvas(int width, int height) : width_(width), height_(height), dc_(nullptr) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A negative height puts the top row first, which at() relies on for its index.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bitmap_.reset(CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
    if (!bitmap_.get() || !bits_) {
        bits_ = nullptr;
        return;
    }
    old_ = SelectObject(dc_, bitmap_.get());
    for (int i = 0; i < width * height; ++i) bits_[i] = 0x00FF00FF;
}

Canvas::~Canvas() {
    // A bitmap still selected into a DC cannot be deleted, and the members go after this body.
    if (old_) SelectObject(dc_, old_);
}

COLORREF Canvas::at(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    // GDI may batch drawing calls; without the flush the memory could be stale.
    GdiFlush();
    const uint32_t v = bits_[y * width_ + x];
    // The DIB keeps red in the high byte, COLORREF in the low one.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int Canvas::count(int y, int x0, int x1, COLORREF colour) const {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += at(x, y) == colour;
    return n;
}

int Canvas::count(const RECT& r, COLORREF colour) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) n += count(y, r.left, r.right, colour);
    return n;
}

}  // namespace harness
