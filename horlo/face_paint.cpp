/*
 * Paints the clock in two layers: PaintClockFrame fills the plate and draws its bevel, and
 * PaintClockFace then puts the text on it. The frame has to come first, as its fill covers the
 * whole client, digits included.
 */
#include "face_paint.h"

#include "face_layout.h"
#include "win_guards.h"

void PaintClockFrame(HDC dc, const RECT& client) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    const int w = client.right - client.left, h = client.bottom - client.top;
    for (const BevelLine& line : BevelLines(w, h)) {
        // FillRect leaves out the right and bottom edges while a BevelLine includes them, hence
        // the + 1: for a client 100 wide the top outer line, 0 to 98, becomes 0 to 99.
        const RECT run{client.left + line.left, client.top + line.top, client.left + line.right + 1,
                       client.top + line.bottom + 1};
        FillRect(dc, &run, static_cast<HBRUSH>(GetStockObject(line.light ? WHITE_BRUSH : GRAY_BRUSH)));
    }
}

void PaintClockFace(HDC dc, const RECT& clock, HFONT font, COLORREF colour, const std::string& text) {
    SelectGuard select(dc, font);
    SetTextColor(dc, colour);
    SetBkColor(dc, kPlateColour);
    const int length = static_cast<int>(text.size());
    SIZE extent{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), length, &extent);
    // One opaque call centres the text and clears what the last text left.
    const int x = clock.left + (clock.right - clock.left - extent.cx) / 2;
    const int y = clock.top + (clock.bottom - clock.top - extent.cy) / 2;
    ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &clock, text.c_str(), static_cast<UINT>(length), nullptr);
}
