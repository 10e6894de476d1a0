// Drawing a launcher button into any DC from plain values: the window paints
// with these, tests draw into memory bitmaps with them.
#pragma once

#include <windows.h>

#include <string>

#include "button_rules.h"

inline constexpr COLORREF kFrameLight = RGB(192, 192, 192);
inline constexpr COLORREF kFrameDark = RGB(0, 0, 0);
inline constexpr COLORREF kCaptionHot = RGB(128, 0, 0);
inline constexpr COLORREF kCaptionPlain = RGB(255, 255, 0);
inline constexpr COLORREF kCaptionBack = RGB(128, 128, 128);

struct ButtonLook {
    ButtonSize size;
    bool small = false;
    bool pressed = false;  // active, or being dragged
    bool hot = false;
    HICON icon = nullptr;
    int iconWidth = 32, iconHeight = 32;
    std::string caption;
};

// The raised (or, pressed, sunken) frame only.
void PaintButtonFrame(HDC dc, ButtonSize size, bool small, bool pressed);
// Frame, icon and caption, on a face already filled.
void PaintButton(HDC dc, const ButtonLook& look);
