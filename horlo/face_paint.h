// Drawing the clock into any DC: the window paints with these, tests draw
// into memory bitmaps with them.
#pragma once

#include <windows.h>

#include <string>

inline constexpr COLORREF kPlateColour = RGB(192, 192, 192);
inline constexpr COLORREF kBevelLightColour = RGB(255, 255, 255);
inline constexpr COLORREF kBevelDarkColour = RGB(128, 128, 128);

// The raised grey plate: the client area filled light grey, with the
// two-pixel bevel round it.
void PaintClockFrame(HDC dc, const RECT& client);

// The face text in `font` and `colour`, centred in the clock rectangle on
// the plate's grey; what an earlier, longer text left there is cleared.
void PaintClockFace(HDC dc, const RECT& clock, HFONT font, COLORREF colour, const std::string& text);
