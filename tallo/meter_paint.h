// Drawing the meter into any DC: the window paints with these, tests draw
// into memory bitmaps with them.
#pragma once

#include <windows.h>

#include "measure.h"
#include "meter_core.h"

inline constexpr COLORREF kSystemColour = RGB(255, 0, 0);
inline constexpr COLORREF kGdiColour = RGB(0, 255, 0);
inline constexpr COLORREF kUserColour = RGB(0, 0, 255);
inline constexpr COLORREF kFaceColour = RGB(192, 192, 192);
inline constexpr COLORREF kLightColour = RGB(255, 255, 255);
inline constexpr COLORREF kShadowColour = RGB(128, 128, 128);

// The two bevel pens, kept for the window's life.
struct BevelPens {
    HPEN light;
    HPEN shadow;
};

// A raised bevel `width` pixels wide just inside the box.
void DrawBevel(HDC dc, const Box& box, int width, const BevelPens& pens);

// The face: light grey, a 2-pixel bevel round the client area, 1-pixel bevels round the bars.
void PaintBackground(HDC dc, int clientWidth, int clientHeight, const MeterLayout& layout, const BevelPens& pens);

// The bars and the memory line; the font is made here from `font` and deleted again.
void PaintReadings(HDC dc, const MeterLayout& layout, const Readings& readings, const LOGFONTA& font);

// Arial, weight 400, everything else zero.
LOGFONTA MeterFont(int height);
