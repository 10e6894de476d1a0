// The resource meter: one window, one copy at a time.
#include <windows.h>

#include "app_plumbing.h"
#include "ctl3d.h"
#include "suite.h"
#include "tallo_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // A second copy ends with 0.
    SingleInstance single("Local\\tallo.single-instance");
    if (!single.first()) return 0;

    if (!RegisterTalloClass(instance)) return 1;
    Ctl3dSession ctl3d(instance);
    SuiteRegister(nullptr);

    MeterOptions options;
    options.settings = ReadMeterSettings();
    HWND hwnd = CreateMeter(instance, options);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return RunMessageLoop();
}
