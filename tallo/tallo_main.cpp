// The resource meter: one window, one copy at a time.
#include <windows.h>

#include "ctl3d.h"
#include "suite.h"
#include "tallo_window.h"
#include "win_guards.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    HandleGuard single(CreateMutexA(nullptr, FALSE, "Local\\tallo.single-instance"));
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

    if (!tallo::registerClass(instance)) return 1;
    Ctl3dSession ctl3d(instance);
    SuiteRegister(nullptr);

    tallo::Options options;
    options.settings = tallo::readSettings();
    HWND hwnd = tallo::createMeter(instance, options);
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
