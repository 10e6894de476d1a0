// The logo splash: a logo in a small border-only window in the middle of the
// screen, gone after some seconds or at a click.
#include <windows.h>

#include "app_plumbing.h"
#include "splash_core.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

constexpr char kVaskLogoClass[] = "vasklogo";
#define IDB_VASKLOGO 100  // the logo
#define IDI_VASKLOGO 100  // the icon
constexpr UINT_PTR kSplashTimer = 100;
constexpr UINT kSplashTimerPeriod = 1000;

// A nonzero start means the timer is running. StopTiming and Splash_OnTimer go by that field,
// while duration alone says only that a limit was asked for.
struct SplashState {
    // The creator passes the duration (null: no limit).
    explicit SplashState(const CREATESTRUCTA& cs) {
        // The pointer leads to a local variable of WinMain, so the value is copied and the address
        // is not kept.
        if (cs.lpCreateParams) duration = *static_cast<const uint32_t*>(cs.lpCreateParams);
    }
    uint32_t duration = 0;  // ms; 0 = no limit
    uint32_t start = 0;     // tick count when timing began; 0 = no timing
    GdiObject<HBITMAP> logo;
    int width = 0, height = 0;
};

// Zeroing start makes a second call harmless and makes Splash_OnTimer ignore a WM_TIMER that was
// still queued when the timer was killed.
void StopTiming(HWND hwnd, SplashState& s) {
    if (s.start != 0) KillTimer(hwnd, kSplashTimer);
    s.duration = 0;
    s.start = 0;
}

LRESULT Splash_OnCreate(HWND hwnd, SplashState& s) {
    // The system gives an overlapped window a caption even when none is asked for, so it is taken
    // off here. WS_CAPTION includes the WS_BORDER bit, which therefore has to be put back.
    SetWindowLongA(hwnd, GWL_STYLE, (GetWindowLongA(hwnd, GWL_STYLE) & ~WS_CAPTION) | WS_BORDER);
    s.logo.reset(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_VASKLOGO)));
    BITMAP info{};
    // An answer of -1 to WM_CREATE refuses the window: CreateWindowExA then gives null and WinMain
    // ends with 1.
    if (!s.logo.get() || !GetObjectA(s.logo.get(), sizeof info, &info)) return -1;
    s.width = info.bmWidth;
    s.height = info.bmHeight;

    const SplashPlacement p =
        CentredPlacement(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), s.width, s.height);
    // SWP_FRAMECHANGED makes the style change above take effect; without it the old frame's
    // measurements would stay in use.
    SetWindowPos(hwnd, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    if (s.duration != 0) {
        const DWORD now = GetTickCount();
        s.start = now ? now : 1;  // 0 would read as "not timing"
        // With no timer nothing would check the time, so the splash falls back to staying until a
        // click.
        if (!SetTimer(hwnd, kSplashTimer, kSplashTimerPeriod, nullptr)) s.start = 0;
    }
    return 0;
}

// With a one-pixel border, a 200 x 100 logo gets a 200 x 101 window and a 198 x 99 client area.
// Copying from source column 2 fills that width exactly, and what reaches beyond the client area
// is clipped.
void Splash_OnPaint(HWND hwnd, const SplashState& s) {
    PaintGuard paint(hwnd);
    MemoryDC source(paint.dc());
    SelectGuard select(source, s.logo.get());
    // The logo's first two columns are margin and stay off the window.
    BitBlt(paint.dc(), 0, 0, s.width, s.height, source, 2, 0, SRCCOPY);
}

// The time is checked about once a second and must exceed the duration, so a limit of 10000 ms
// ends at the first tick past ten seconds, not exactly on it.
void Splash_OnTimer(HWND hwnd, SplashState& s) {
    if (s.start == 0 || !TimeIsUp(s.start, GetTickCount(), s.duration)) return;
    StopTiming(hwnd, s);
    DestroyWindow(hwnd);
}

void Splash_OnClick(HWND hwnd, SplashState& s) {
    StopTiming(hwnd, s);
    DestroyWindow(hwnd);
}

// Timer and click both arrive here through DestroyWindow; the quit message is what ends the
// message loop in WinMain.
void Splash_OnDestroy(SplashState& s) {
    s.logo.reset();
    PostQuitMessage(0);
}

LRESULT Splash_Dispatch(SplashState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return Splash_OnCreate(hwnd, s);
    case WM_PAINT: Splash_OnPaint(hwnd, s); return 0;
    case WM_TIMER:
        if (wParam == kSplashTimer) Splash_OnTimer(hwnd, s);
        return 0;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP: Splash_OnClick(hwnd, s); return 0;
    case WM_DESTROY: Splash_OnDestroy(s); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

extern "C" LRESULT CALLBACK VASKLOGOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<SplashState, Splash_Dispatch>(hwnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    // A second copy ends with 0 and shows nothing.
    SingleInstance single("Local\\vasklogo.single-instance");
    if (!single.first()) return 0;

    WindowClassSpec spec;
    spec.name = kVaskLogoClass;
    spec.proc = VASKLOGOPROC;
    spec.style = CS_DBLCLKS;
    spec.icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_VASKLOGO));
    spec.background = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    if (!RegisterWindowClass(instance, spec)) return 1;

    uint32_t duration = DurationFromCommandLine(commandLine);
    // The window is created hidden, and its 100 x 100 size is replaced in Splash_OnCreate before
    // ShowWindow. Creation messages are handled before this call returns, so the address of the
    // local duration is valid when SplashState reads it.
    HWND hwnd = CreateWindowExA(0, kVaskLogoClass, "Vask Logo", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                instance, &duration);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return RunMessageLoop();
}
