// Horlo: a clock of the decimal day, one copy at a time.
#include <windows.h>

#include "ctl3d.h"
#include "horlo_window.h"
#include "win_guards.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    HandleGuard single(CreateMutexA(nullptr, FALSE, "Local\\Horlo.single"));
    if (!single.valid() || GetLastError() == ERROR_ALREADY_EXISTS) return 1;

    if (!registerHorloClass(instance, LoadIconA(instance, "horlo"))) return 1;
    Ctl3dSession ctl3d(instance);
    HWND clock = createHorloWindow(instance);
    if (!clock) return 1;
    ShowWindow(clock, show);
    UpdateWindow(clock);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
