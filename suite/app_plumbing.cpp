#include "app_plumbing.h"

SingleInstance::SingleInstance(const char* mutexName) : mutex_(CreateMutexA(nullptr, FALSE, mutexName)) {
    first_ = mutex_.valid() && GetLastError() != ERROR_ALREADY_EXISTS;
}

bool RegisterWindowClass(HINSTANCE instance, const WindowClassSpec& spec) {
    WNDCLASSA wc{};
    wc.style = spec.style;
    wc.lpfnWndProc = spec.proc;
    wc.cbWndExtra = spec.extraBytes;
    wc.hInstance = instance;
    wc.hIcon = spec.icon;
    wc.hCursor = spec.cursor ? spec.cursor : LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = spec.background;
    wc.lpszClassName = spec.name;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void DispatchWithHooks(MSG& msg, const MessageHooks& hooks) {
    if (hooks.preTranslate && hooks.preTranslate(msg, hooks.context)) return;
    if (hooks.accel && TranslateAcceleratorA(hooks.accelWindow, hooks.accel, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

int RunMessageLoop(const MessageHooks& hooks) {
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchWithHooks(msg, hooks);
    return static_cast<int>(msg.wParam);
}

namespace {

// Where GetWindowPlacement's origin lies on the screen for windows on this
// monitor. Windows gives the normal place relative to the work area; Wine
// gives screen coordinates whatever the work area. Where the two differ, a
// hidden window made at the work area's corner shows which one this is.
POINT PlacementOrigin(HMONITOR monitor, HWND owner) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return POINT{0, 0};
    const RECT& work = info.rcWork;
    const POINT documented{work.left - info.rcMonitor.left, work.top - info.rcMonitor.top};
    if (documented.x == 0 && documented.y == 0) return documented;
    // Owned, so that no shell hook reports it as a new window.
    HWND probe = CreateWindowExA(0, "STATIC", "", WS_POPUP, work.left, work.top, 1, 1, owner, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (!probe) return documented;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    const bool read = GetWindowPlacement(probe, &placement) != FALSE;
    RECT at{};
    GetWindowRect(probe, &at);
    DestroyWindow(probe);
    if (!read) return documented;
    return POINT{at.left - placement.rcNormalPosition.left, at.top - placement.rcNormalPosition.top};
}

}  // namespace

RECT RestoredFrameRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if ((!IsIconic(hwnd) && !IsZoomed(hwnd)) || !GetWindowPlacement(hwnd, &placement)) return r;
    r = placement.rcNormalPosition;
    // A tool window's normal place is always in screen coordinates.
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return r;
    const POINT origin = PlacementOrigin(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), hwnd);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

bool OnSomeScreen(const RECT& frame) { return MonitorFromRect(&frame, MONITOR_DEFAULTTONULL) != nullptr; }
