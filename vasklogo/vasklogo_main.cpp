// The logo splash: a logo in a small border-only window in the middle of the
// screen, gone after some seconds or at a click.
#include <windows.h>

#include <new>

#include "splash_core.h"
#include "win_guards.h"

namespace {

constexpr char kClassName[] = "vasklogo";
constexpr int kLogoId = 100;
constexpr int kIconId = 100;
constexpr UINT_PTR kTimerId = 100;
constexpr UINT kTimerPeriod = 1000;

struct SplashState {
    uint32_t duration = 0;  // ms; 0 = no limit
    uint32_t start = 0;     // tick count when timing began; 0 = no timing
    GdiObject<HBITMAP> logo;
    int width = 0, height = 0;
};

SplashState* stateOf(HWND hwnd) { return reinterpret_cast<SplashState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

void stopTiming(HWND hwnd, SplashState& s) {
    if (s.start != 0) KillTimer(hwnd, kTimerId);
    s.duration = 0;
    s.start = 0;
}

bool Splash_OnNcCreate(HWND hwnd, const CREATESTRUCTA* cs) {
    auto* state = new (std::nothrow) SplashState;
    if (!state) return false;
    if (cs->lpCreateParams) state->duration = *static_cast<const uint32_t*>(cs->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return true;
}

LRESULT Splash_OnCreate(HWND hwnd, SplashState& s) {
    SetWindowLongA(hwnd, GWL_STYLE, (GetWindowLongA(hwnd, GWL_STYLE) & ~WS_CAPTION) | WS_BORDER);
    s.logo.reset(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kLogoId)));
    BITMAP info{};
    if (!s.logo.get() || !GetObjectA(s.logo.get(), sizeof info, &info)) return -1;
    s.width = info.bmWidth;
    s.height = info.bmHeight;

    const vasklogo::Placement p =
        vasklogo::centredPlacement(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), s.width, s.height);
    SetWindowPos(hwnd, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    if (s.duration != 0) {
        const DWORD now = GetTickCount();
        s.start = now ? now : 1;  // 0 would read as "not timing"
        if (!SetTimer(hwnd, kTimerId, kTimerPeriod, nullptr)) s.start = 0;
    }
    return 0;
}

void Splash_OnPaint(HWND hwnd, const SplashState& s) {
    PaintGuard paint(hwnd);
    MemoryDC source(paint.dc());
    SelectGuard select(source, s.logo.get());
    // The logo's first two columns are margin and stay off the window.
    BitBlt(paint.dc(), 0, 0, s.width, s.height, source, 2, 0, SRCCOPY);
}

void Splash_OnTimer(HWND hwnd, SplashState& s) {
    if (s.start == 0 || !vasklogo::timeIsUp(s.start, GetTickCount(), s.duration)) return;
    stopTiming(hwnd, s);
    DestroyWindow(hwnd);
}

void Splash_OnClick(HWND hwnd, SplashState& s) {
    stopTiming(hwnd, s);
    DestroyWindow(hwnd);
}

void Splash_OnDestroy(SplashState& s) {
    s.logo.reset();
    PostQuitMessage(0);
}

void Splash_OnNcDestroy(HWND hwnd, SplashState* s) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    delete s;
}

LRESULT dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        if (!Splash_OnNcCreate(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lParam))) return FALSE;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    SplashState* s = stateOf(hwnd);
    if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: return Splash_OnCreate(hwnd, *s);
    case WM_PAINT: Splash_OnPaint(hwnd, *s); return 0;
    case WM_TIMER:
        if (wParam == kTimerId) Splash_OnTimer(hwnd, *s);
        return 0;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP: Splash_OnClick(hwnd, *s); return 0;
    case WM_DESTROY: Splash_OnDestroy(*s); return 0;
    case WM_NCDESTROY: Splash_OnNcDestroy(hwnd, s); return DefWindowProcA(hwnd, msg, wParam, lParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

extern "C" LRESULT CALLBACK VASKLOGOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return dispatch(hwnd, msg, wParam, lParam);
    } catch (...) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    HandleGuard single(CreateMutexA(nullptr, FALSE, "Local\\vasklogo.single-instance"));
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = VASKLOGOPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconId));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kClassName;
    if (!RegisterClassA(&wc)) return 1;

    uint32_t duration = vasklogo::durationFromCommandLine(commandLine);
    HWND hwnd = CreateWindowExA(0, kClassName, "Vask Logo", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, instance,
                                &duration);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
