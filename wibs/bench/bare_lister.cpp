// The yardstick of the list benchmark: a bare window that lists a folder into
// compact records and paints them in cells of a picture and a name, scrolls by
// columns with ScrollWindowEx and marks ranges in a byte per entry.
//   bare_lister.exe folder left top clientWidth clientHeight
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bare_listing.h"
#include "bench_support.h"
#include "win_guards.h"

namespace {

constexpr char kClass[] = "BareLister";
constexpr int kPicture = 16;

// State shared by the window procedure and its helpers. The entries of selected and colours go by
// the same index as listing.records; selected must match its length before a paint, colours only
// while colour is on.
struct Bare {
    std::string dir;
    BareListing listing;
    std::vector<uint8_t> selected;
    std::vector<COLORREF> colours;
    bool colour = false;
    int cellWidth = 120, cellHeight = 18, margin = 3;
    // pos and maxPos count columns, not pixels; pos is the leftmost column shown.
    int rows = 1, pos = 0, maxPos = 0;
    GdiObject<HFONT> font;
    GdiObject<HBITMAP> pictures;  // plain and selected, side by side
    std::string info;
};

Bare g_bare;

int Count() { return static_cast<int>(g_bare.listing.records.size()); }

// Entries fill a column from top to bottom before the next one starts. With the default cells, a
// 600 x 200 client area holds (200 - 3) / 18 = 10 rows; 95 entries then need 10 columns, of which
// 600 / 120 = 5 fit, so maxPos is 5. At least one row is kept because rows is a divisor.
void Layout(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    g_bare.rows = std::max(1, static_cast<int>((r.bottom - g_bare.margin) / g_bare.cellHeight));
    const int columns = (Count() + g_bare.rows - 1) / g_bare.rows;
    g_bare.maxPos = std::max(0, columns - static_cast<int>(r.right / g_bare.cellWidth));
    // A shorter list or a new cell size can lower maxPos, and the position must not stay beyond
    // it.
    g_bare.pos = std::min(g_bare.pos, g_bare.maxPos);
    SetScrollRange(hwnd, SB_HORZ, 0, g_bare.maxPos, FALSE);
    SetScrollPos(hwnd, SB_HORZ, g_bare.pos, TRUE);
}

// The order of the tests decides between attributes: a read-only directory gets the directory
// colour. Relist and kBareColour call this only while colour is on, and Paint reads the table only
// then.
void Colours() {
    g_bare.colours.assign(g_bare.listing.records.size(), RGB(0, 0, 0));
    for (size_t i = 0; i < g_bare.colours.size(); ++i) {
        const uint32_t a = g_bare.listing.records[i].attrib;
        if (a & FILE_ATTRIBUTE_DIRECTORY)
            g_bare.colours[i] = RGB(0, 0, 128);
        else if (a & FILE_ATTRIBUTE_READONLY)
            g_bare.colours[i] = RGB(128, 0, 0);
        else if (a & FILE_ATTRIBUTE_HIDDEN)
            g_bare.colours[i] = RGB(128, 128, 128);
    }
}

// UpdateWindow has WM_PAINT handled at once instead of leaving it for the message loop, so a
// message sent to this window is answered only after the painting is done. No erase is asked for,
// since Paint fills the background itself.
void Repaint(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void Paint(HWND hwnd) {
    PaintGuard paint(hwnd);
    HDC dc = paint.dc();
    const RECT& rc = paint.ps().rcPaint;
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    MemoryDC mem(dc);
    SelectGuard usePictures(mem, g_bare.pictures);
    SelectGuard useFont(dc, g_bare.font);
    SetBkMode(dc, TRANSPARENT);
    const int m = g_bare.margin, w = g_bare.cellWidth, h = g_bare.cellHeight;
    // When painting starts at x = 0, a cell width no larger than the margin would give a negative
    // column, and kBareGeometry allows widths down to 1.
    const int firstColumn = std::max(0, static_cast<int>((rc.left - m) / w));
    const int lastColumn = (rc.right - m) / w;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = 0; r < g_bare.rows; ++r) {
            // Column by column: with pos 2, 10 rows, c = 1 and r = 4 this is entry (2 + 1) * 10 +
            // 4 = 34.
            const int index = (g_bare.pos + c) * g_bare.rows + r;
            if (index >= Count()) break;
            const int x = m + c * w, y = m + r * h;
            // Cells above or below the update area are skipped, so a small invalid strip costs few
            // drawing calls.
            if (y >= rc.bottom || y + h <= rc.top) continue;
            const bool on = g_bare.selected[static_cast<size_t>(index)] != 0;
            // The selected picture lies kPicture pixels to the right in the same bitmap, as
            // MakePictures draws it.
            BitBlt(dc, x, y + (h - kPicture) / 2, kPicture, kPicture, mem, on ? kPicture : 0, 0, SRCCOPY);
            SetTextColor(dc, g_bare.colour ? g_bare.colours[static_cast<size_t>(index)] : RGB(0, 0, 0));
            RECT text{x + kPicture + 2 * m, y, x + w, y + h};
            DrawTextA(dc, g_bare.listing.name(static_cast<size_t>(index)), -1, &text,
                      DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
}

// Line and page codes both move one column. Other codes, such as those from dragging the thumb,
// leave next unchanged and end at the comparison below.
void Scroll(HWND hwnd, int code) {
    int next = g_bare.pos;
    if (code == SB_LINEDOWN || code == SB_PAGEDOWN) next = std::min(g_bare.pos + 1, g_bare.maxPos);
    if (code == SB_LINEUP || code == SB_PAGEUP) next = std::max(g_bare.pos - 1, 0);
    if (next == g_bare.pos) return;
    // Moving on to a later column gives a negative distance, which shifts the cells to the left.
    const int dx = (g_bare.pos - next) * g_bare.cellWidth;
    g_bare.pos = next;
    SetScrollPos(hwnd, SB_HORZ, next, TRUE);
    RECT client;
    GetClientRect(hwnd, &client);
    // The left margin stays out of the scrolled area, so picture parts do not slide into it. Only
    // the uncovered strip becomes invalid, one cell wide for one step, and UpdateWindow paints
    // just that.
    RECT cells{g_bare.margin, 0, client.right, client.bottom};
    ScrollWindowEx(hwnd, dx, 0, &cells, &cells, nullptr, nullptr, SW_INVALIDATE);
    UpdateWindow(hwnd);
}

// The per-entry tables are sized before Repaint because Paint indexes them by record number, and
// Layout comes before it to correct rows and pos. A new scan drops all marks; the entry count is
// the answer to the message.
LRESULT Relist(HWND hwnd) {
    g_bare.listing.scan(g_bare.dir);
    g_bare.selected.assign(g_bare.listing.records.size(), 0);
    if (g_bare.colour) Colours();
    Layout(hwnd);
    Repaint(hwnd);
    return Count();
}

// Toggles the entries from..to, both ends included, and answers how many within that range are now
// marked; marks outside it are not counted. With 10 unmarked entries, 2..20 is cut to 2..9 and
// gives 8, and the same call again gives 0. An empty list gives 0.
LRESULT Range(HWND hwnd, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, Count() - 1);
    for (int i = from; i <= to; ++i) g_bare.selected[static_cast<size_t>(i)] ^= 1;
    int count = 0;
    uint64_t bytes = 0;
    for (int i = from; i <= to; ++i) {
        if (!g_bare.selected[static_cast<size_t>(i)]) continue;
        ++count;
        bytes += g_bare.listing.records[static_cast<size_t>(i)].size;
    }
    char text[96];
    std::snprintf(text, sizeof text, "Selected %d entries [%llu bytes]", count, static_cast<unsigned long long>(bytes));
    g_bare.info = text;
    Repaint(hwnd);
    return count;
}

LRESULT CALLBACK BAREPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_HSCROLL: Scroll(hwnd, LOWORD(wParam)); return 0;
    case kBareRelist: return Relist(hwnd);
    case kBareColour:
        g_bare.colour = wParam != 0;
        if (g_bare.colour) Colours();
        Repaint(hwnd);
        return 0;
    case kBareRange: return Range(hwnd, static_cast<int>(wParam), static_cast<int>(lParam));
    case kBareGeometry:
        // Both sizes are divisors in Layout or Paint, so they are held to at least 1.
        g_bare.cellWidth = std::max(1, static_cast<int>(wParam));
        g_bare.cellHeight = std::max(1, static_cast<int>(lParam));
        Layout(hwnd);
        Repaint(hwnd);
        return 0;
    case kBareClear:
        g_bare.selected.assign(g_bare.selected.size(), 0);
        Repaint(hwnd);
        return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// The bitmap is made for the window's DC because a fresh memory DC holds a monochrome one. The
// caller owns the result.
HBITMAP MakePictures(HDC like) {
    HBITMAP bmp = CreateCompatibleBitmap(like, 2 * kPicture, kPicture);
    MemoryDC mem(like);
    SelectGuard use(mem, bmp);
    RECT plain{0, 0, kPicture, kPicture}, on{kPicture, 0, 2 * kPicture, kPicture};
    FillRect(mem, &plain, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(mem, &on, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    return bmp;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 6) return 1;
    g_bare.dir = __argv[1];
    const int left = std::atoi(__argv[2]), top = std::atoi(__argv[3]);
    const int width = std::atoi(__argv[4]), height = std::atoi(__argv[5]);
    WNDCLASSA wc{};
    wc.lpfnWndProc = BAREPROC;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kClass;
    if (!RegisterClassA(&wc)) return 1;
    constexpr DWORD kStyle = WS_POPUP | WS_BORDER | WS_HSCROLL;
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, kStyle, FALSE);
    // AdjustWindowRect does not allow for scroll bars, so the bar's height is added to keep the
    // client area at the requested height.
    frame.bottom += GetSystemMetrics(SM_CYHSCROLL);
    HWND hwnd = CreateWindowExA(0, kClass, "Bare lister", kStyle, left, top, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    LOGFONTA lf{};
    // A negative height asks for the character height, without the internal leading.
    lf.lfHeight = -15;
    lf.lfWeight = 400;
    lstrcpyA(lf.lfFaceName, "Arial");
    g_bare.font.reset(CreateFontIndirectA(&lf));
    {
        WindowDC dc(hwnd);
        g_bare.pictures.reset(MakePictures(dc));
    }
    // Font and pictures are ready by now, as the first paint needs them. The window is still
    // hidden, so the UpdateWindow inside Relist paints nothing and the first painting comes after
    // ShowWindow.
    Relist(hwnd);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
