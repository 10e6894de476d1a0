// Horlo: a clock of the decimal day, one copy at a time.
#include <windows.h>

#include "app_plumbing.h"
#include "ctl3d.h"
#include "horlo_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // A second copy ends with 1.
    SingleInstance single("Local\\Horlo.single");
    if (!single.first()) return 1;

    if (!RegisterHorloClass(instance, LoadIconA(instance, "horlo"))) return 1;
    Ctl3dSession ctl3d(instance);
    HWND clock = CreateHorloWindow(instance);
    if (!clock) return 1;
    ShowWindow(clock, show);
    UpdateWindow(clock);
    return RunMessageLoop();
}
