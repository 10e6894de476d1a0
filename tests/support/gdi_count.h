// Counts the GDI objects this test executable's own code makes and deletes:
// for the life of the count, its imports of gdi32's calls that make pens,
// brushes, fonts, bitmaps, regions and memory DCs, and of DeleteObject and
// DeleteDC, go through counters. GetGuiResources answers 0 under Wine, so
// this is how a test sees drawing code leak.
#pragma once

#include <windows.h>

namespace harness {

class GdiObjectCount {
public:
    GdiObjectCount();
    ~GdiObjectCount();
    GdiObjectCount(const GdiObjectCount&) = delete;
    GdiObjectCount& operator=(const GdiObjectCount&) = delete;

    // False when the calls could not be routed (then nothing is counted).
    bool installed() const { return installed_; }
    // Objects made since the count began.
    long made() const;
    // Of those, the ones not deleted yet.
    long live() const;

private:
    bool installed_ = false;
};

}  // namespace harness
