/*
 * Draws the meter in two passes into the DC it is given. PaintBackground lays the face and the
 * bevels; PaintReadings then overwrites the insides of the bars and the memory line, so it can run
 * alone when just the figures change. Both need the same MeterLayout, or fills and bevels would
 * not line up. Brushes and fonts last for one call, while the pens belong to the caller.
 */
#include "meter_paint.h"

#include <cstdio>

#include "suite_facts.h"
#include "win_guards.h"

// LineTo leaves out its end pixel. In a 10 by 10 box the light pen stops at (0,8) and the shadow
// pen at (1,9), so the corner (0,9) keeps what was there; the shadow, drawn second, takes (9,0).
void DrawBevel(HDC dc, const Box& box, int width, const BevelPens& pens) {
    for (int i = 0; i < width; ++i) {
        const int left = box.left + i, top = box.top + i;
        const int right = box.right - 1 - i, bottom = box.bottom - 1 - i;
        {
            SelectGuard pen(dc, pens.light);
            MoveToEx(dc, right, top, nullptr);
            LineTo(dc, left, top);
            LineTo(dc, left, bottom);
        }
        SelectGuard pen(dc, pens.shadow);
        MoveToEx(dc, right, top, nullptr);
        LineTo(dc, right, bottom);
        LineTo(dc, left, bottom);
    }
}

namespace {

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    if (brush.get()) FillRect(dc, &r, brush);
}

int TextWidth(HDC dc, const std::string& text) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

// A smaller font than `font` in which `text` fits `room` pixels; null when
// `font` (selected in dc) already fits.
GdiObject<HFONT> FittingFont(HDC dc, const LOGFONTA& font, const std::string& text, int room) {
    GdiObject<HFONT> fitted;
    const int width = TextWidth(dc, text);
    if (width <= room || room <= 0) return fitted;
    LOGFONTA f = font;
    // Scales by the overshoot: height 12, a text 200 wide and room for 150 give 9. Widths do not
    // shrink exactly in step with height, so the loop goes down from there, for at most eight
    // tries; the last font is returned even if the text is still too wide.
    LONG height = static_cast<LONG>((font.lfHeight < 0 ? -font.lfHeight : font.lfHeight) * room / width);
    for (int tries = 0; tries < 8; ++tries, --height) {
        f.lfHeight = height < 1 ? 1 : height;
        fitted.reset(CreateFontIndirectA(&f));
        // Ends with each pass, before the next reset replaces the font it selected.
        SelectGuard probe(dc, fitted.get());
        if (!fitted.get() || f.lfHeight == 1 || TextWidth(dc, text) <= room) break;
    }
    return fitted;
}

}  // namespace

void PaintBackground(HDC dc, int clientWidth, int clientHeight, const MeterLayout& layout, const BevelPens& pens) {
    Fill(dc, RECT{0, 0, clientWidth, clientHeight}, kFaceColour);
    DrawBevel(dc, Box{0, 0, clientWidth, clientHeight}, 2, pens);
    for (const Box* bar : {&layout.system, &layout.gdi, &layout.user}) DrawBevel(dc, *bar, 1, pens);
}

void PaintReadings(HDC dc, const MeterLayout& layout, const Readings& readings, const LOGFONTA& font) {
    GdiObject<HFONT> hfont(CreateFontIndirectA(&font));
    SelectGuard selectFont(dc, hfont.get());
    SetTextColor(dc, RGB(0, 0, 0));

    struct Bar {
        const Box& box;
        int percent;
        COLORREF colour;
        const char* format;
    };
    const Bar bars[] = {
        {layout.system, readings.system, kSystemColour, "System %d%c free"},
        {layout.gdi, readings.gdi, kGdiColour, "GDI %d%c free"},
        {layout.user, readings.user, kUserColour, "User %d%c free"},
    };
    SetBkMode(dc, TRANSPARENT);
    for (const Bar& bar : bars) {
        const Box& b = bar.box;
        const int f = BarFill(bar.percent, b);
        Fill(dc, RECT{b.left + 2, b.top + 2, b.left + 2 + f, b.bottom - 2}, bar.colour);
        // Starts where the colour ends, so the old fill goes without an erase: 50 per cent of a
        // bar from 6 to 192 colours 8 to 99 and greys 99 to 190.
        Fill(dc, RECT{b.left + 2 + f, b.top + 2, b.right - 2, b.bottom - 2}, kFaceColour);
        char text[48];
        snprintf(text, sizeof text, bar.format, bar.percent, '%');
        RECT at{b.left + 2, b.top + 2, b.right, b.bottom - 2};
        DrawTextA(dc, text, -1, &at, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }

    // A shorter figure must not leave digits of the last one at the edges,
    // so the whole line is cleared before the text goes on.
    const Box& m = layout.memory;
    RECT line{m.left + 2, m.top + 2, m.right, m.bottom - 2};
    Fill(dc, line, kFaceColour);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kFaceColour);
    const std::string text = MemoryText(readings.memory);
    // Free memory runs to eleven digits and more now; rather than cut the
    // figure off at both ends, write it smaller until it fits the line.
    GdiObject<HFONT> smaller = FittingFont(dc, font, text, line.right - line.left);
    SelectGuard selectSmaller(dc, smaller.get());
    DrawTextA(dc, text.c_str(), -1, &line, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

// A positive height counts the whole character cell, so the layout's band - 4 matches the space
// between the 2-pixel insets of a bar.
LOGFONTA MeterFont(int height) {
    LOGFONTA f{};
    f.lfHeight = height;
    f.lfWeight = FW_NORMAL;
    CopyText(f.lfFaceName, "Arial");
    return f;
}
