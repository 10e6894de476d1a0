// The info bar: the wib's one line of messages, drawn at once when a text
// arrives so that it shows even while a long operation runs.
#include "info_bar.h"

#include <cstdio>

#include "wib_state.h"
#include "wibs_ids.h"

namespace {

struct InfoBarState {
    explicit InfoBarState(const CREATESTRUCTA&) {}
    RECT pane{0, 0, 0, 24};  // the bar's one pane; its bottom never changes
    char text[kInfoTextMax + 1] = "";
    GdiObject<HBITMAP> left, middle, right;
    int w = 0, h = 0;  // size of "infol", used for all three
    GdiObject<HFONT> font;
    int margin = 0;
};

LRESULT InfoBar_OnCreate(InfoBarState& s, HWND hwnd) {
    HINSTANCE instance = InstanceOf(hwnd);
    s.left.reset(LoadBitmapA(instance, "infol"));
    s.middle.reset(LoadBitmapA(instance, "infoc"));
    s.right.reset(LoadBitmapA(instance, "infor"));
    s.font.reset(CreateBarFont(100));
    BITMAP bm{};
    if (s.left && GetObjectA(s.left, sizeof bm, &bm)) {
        s.w = bm.bmWidth;
        s.h = bm.bmHeight;
    }
    WindowDC dc(hwnd);
    SelectGuard use(dc, s.font);
    SIZE letter{};
    GetTextExtentPoint32A(dc, "W", 1, &letter);
    s.margin = (s.h - letter.cy) / 2;
    s.pane.left = s.pane.right = 0;
    s.text[0] = '\0';
    return 0;
}

// Draws the text over the whole pane; the trailing blanks paint over an older, longer line.
void InfoBar_DrawText(const InfoBarState& s, HDC dc) {
    char line[kInfoTextMax + 1];
    snprintf(line, sizeof line, "%-255s", s.text);
    SelectGuard use(dc, s.font);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(192, 192, 192));
    SetTextColor(dc, RGB(0, 0, 0));
    RECT r{s.pane.left + 10, s.margin, s.pane.right - 10, s.pane.bottom - s.margin};
    DrawTextA(dc, line, -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void InfoBar_OnText(InfoBarState& s, HWND hwnd, const char* text) {
    if (text) {
        CopyText(s.text, text);  // a message longer than the bar holds is cut
        // Kept as the window text too, so screen readers and tests can read the line.
        SetWindowTextA(hwnd, s.text);
    }
    WindowDC dc(hwnd);
    InfoBar_DrawText(s, dc);
}

void InfoBar_OnPaint(const InfoBarState& s, HWND hwnd) {
    PaintGuard paint(hwnd);
    HDC dc = paint.dc();
    MemoryDC mem(dc);
    const int width = s.pane.right - s.pane.left;
    {
        SelectGuard use(mem, s.left);
        BitBlt(dc, s.pane.left, s.pane.top, s.w, s.h, mem, 0, 0, SRCCOPY);
    }
    {
        SelectGuard use(mem, s.middle);
        StretchBlt(dc, s.pane.left + s.w, s.pane.top, width - 2 * s.w, s.h, mem, 0, 0, s.w, s.h, SRCCOPY);
    }
    {
        SelectGuard use(mem, s.right);
        BitBlt(dc, s.pane.right - s.w, s.pane.top, s.w, s.h, mem, 0, 0, SRCCOPY);
    }
    InfoBar_DrawText(s, dc);
}

LRESULT InfoBar_Dispatch(InfoBarState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return InfoBar_OnCreate(s, hwnd);
    case WM_SIZE:
        s.pane.right = LOWORD(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        return 0;
    case WM_PAINT: InfoBar_OnPaint(s, hwnd); return 0;
    case UM_INFO_TEXT:  // every pane number means pane 0: the bar has one
        InfoBar_OnText(s, hwnd, reinterpret_cast<const char*>(lParam));
        return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK INFOBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<InfoBarState, InfoBar_Dispatch>(hwnd, msg, wParam, lParam);
}
