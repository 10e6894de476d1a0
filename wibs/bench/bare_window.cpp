// The yardstick of the start-up benchmark: a bare window the size of a wib's
// icon form, painted once; with "timer", a window the size of the meter that
// repaints three bars and a line of text on a 2 s timer.
//   bare_window.exe [timer]
#include <windows.h>

#include <cstring>

#include "bench_support.h"
#include "win_guards.h"

namespace {

constexpr char kClass[] = "BareWindow";
// Set once from the command line before the window exists; it selects the window's size and style,
// the timer, and what Paint draws.
bool g_timer = false;
int g_ticks = 0;

void Paint(HWND hwnd) {
    PaintGuard paint(hwnd);
    HDC dc = paint.dc();
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    if (!g_timer) {
        DrawTextA(dc, "C", 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    // Three bars and the text line share the height; 19 covers the margins and gaps (4 + 5 + 5 + 1
    // + 4). A client height of 99 gives bands of 20: bars at 4, 29 and 54, and text from 75 to 95.
    const int band = (r.bottom - 19) / 4;
    for (int i = 0; i < 3; ++i) {
        RECT bar{4, 4 + i * (band + 5), r.right - 4, 4 + i * (band + 5) + band};
        FrameRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The frame is drawn at full width first, then the same rectangle is shortened for the
        // filling. It grows from 50 to 99 percent over 50 ticks and starts again, so successive
        // timer repaints differ.
        bar.right = bar.left + (bar.right - bar.left) * (50 + g_ticks % 50) / 100;
        FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    }
    RECT line{4, r.bottom - band - 4, r.right - 4, r.bottom - 4};
    DrawTextA(dc, "Memory 1 234 567 bytes", -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT CALLBACK BAREWINDOWPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_TIMER:
        if (wParam == kBareTimer) {
            ++g_ticks;
            InvalidateRect(hwnd, nullptr, FALSE);
            // Paints within the tick itself instead of waiting until the message queue is empty.
            UpdateWindow(hwnd);
        }
        return 0;
    // WM_CLOSE has no case here: DefWindowProcA answers it by destroying the window, which leads
    // to this line and ends the loop.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    g_timer = __argc > 1 && std::strcmp(__argv[1], "timer") == 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = BAREWINDOWPROC;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = kClass;
    if (!RegisterClassA(&wc)) return 1;
    HWND hwnd = g_timer ? CreateWindowExA(0, kClass, "Bare meter", WS_OVERLAPPEDWINDOW, 400, 10, 200, 125, nullptr,
                                          nullptr, instance, nullptr)
                        : CreateWindowExA(0, kClass, "Bare", WS_POPUP, 100, 50, 36, 24, nullptr, nullptr, instance,
                                          nullptr);
    if (!hwnd) return 1;
    // In timer mode a window that never repaints would measure nothing useful, so a failed timer
    // ends the program with 1.
    if (g_timer && !SetTimer(hwnd, kBareTimer, 2000, nullptr)) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
