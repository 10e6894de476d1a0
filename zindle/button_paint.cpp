/*
 * Paints a button into the caller's device context: the frame first, then the icon if there is
 * one, then the caption over them. The layout helpers supply the positions; the code here picks
 * pens, font and colours.
 */
#include "button_paint.h"

#include <cstring>

#include "win_guards.h"

namespace {

void DrawPolylines(HDC dc, HPEN pen, const FramePolyline (&lines)[2]) {
    SelectGuard select(dc, pen);
    // Three points make two joined segments; LineTo leaves out the very last pixel.
    for (const FramePolyline& line : lines) {
        MoveToEx(dc, line.points[0].x, line.points[0].y, nullptr);
        LineTo(dc, line.points[1].x, line.points[1].y);
        LineTo(dc, line.points[2].x, line.points[2].y);
    }
}

LOGFONTA CaptionFont(bool small) {
    LOGFONTA f{};
    f.lfHeight = CaptionFontHeight(small);
    f.lfWeight = FW_NORMAL;
    strcpy(f.lfFaceName, "Arial");
    return f;
}

}  // namespace

void PaintButtonFrame(HDC dc, ButtonSize size, bool small, bool pressed) {
    const FrameDrawing frame = ButtonFrame(size, small, pressed);
    GdiObject<HPEN> light(CreatePen(PS_SOLID, 1, kFrameLight));
    GdiObject<HPEN> dark(CreatePen(PS_SOLID, 1, kFrameDark));
    DrawPolylines(dc, frame.aIsLight ? light.get() : dark.get(), frame.a);
    DrawPolylines(dc, frame.aIsLight ? dark.get() : light.get(), frame.b);
}

void PaintButton(HDC dc, const ButtonLook& look) {
    PaintButtonFrame(dc, look.size, look.small, look.pressed);
    if (look.icon) {
        const ButtonPoint at = IconOrigin(look.size, look.iconWidth, look.iconHeight);
        DrawIcon(dc, at.x, at.y, look.icon);
    }
    const LOGFONTA spec = CaptionFont(look.small);
    GdiObject<HFONT> font(CreateFontIndirectA(&spec));
    // Declared after `font`, so it is destroyed first: a font must not be deleted while still
    // selected.
    SelectGuard select(dc, font.get());
    SetTextColor(dc, look.hot ? kCaptionHot : kCaptionPlain);
    SetBkColor(dc, kCaptionBack);
    SetBkMode(dc, OPAQUE);
    const Box box = CaptionBox(look.size, look.small, look.iconHeight);
    RECT r{box.left, box.top, box.right, box.bottom};
    // DT_VCENTER works only with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand as itself.
    DrawTextA(dc, look.caption.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}
