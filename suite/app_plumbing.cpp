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

RECT RestoredFrameRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if ((!IsIconic(hwnd) && !IsZoomed(hwnd)) || !GetWindowPlacement(hwnd, &placement)) return r;
    // The normal place is given in work-area coordinates, unless the window is a tool window.
    r = placement.rcNormalPosition;
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return r;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), &monitor))
        OffsetRect(&r, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    return r;
}
