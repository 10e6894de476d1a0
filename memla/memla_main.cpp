// The notes pad: one copy at a time, the pad and its notes, and the message loop.
#include <windows.h>

#include "app_plumbing.h"
#include "ctl3d.h"
#include "memla_ids.h"
#include "pad_window.h"
#include "suite.h"
#include "win_guards.h"

// Ends with 1 when another copy is running or the classes or the pad cannot be made, otherwise
// with the message loop's result.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    SingleInstance single("Local\\memla.single-instance");
    if (!single.first()) return 1;

    // Made before the pad and destroyed after the loop, because the window classes and the pad are
    // given the bare handle.
    GdiObject<HBRUSH> yellow(CreateSolidBrush(kYellow));
    if (!RegisterMemlaClasses(instance, yellow.get())) return 1;
    Ctl3dSession ctl3d(instance);

    PadCreateParams params;
    params.yellow = yellow.get();
    HWND pad = CreatePad(instance, params);
    if (!pad) return 1;
    SuiteRegister(pad);

    // FALSE gives the pad's own copy of the menu, so other windows keep theirs unchanged.
    HMENU system = GetSystemMenu(pad, FALSE);
    AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(system, MF_STRING, IDM_ABOUT, "About...");
    ShowPad(pad, show);

    MessageHooks hooks;
    hooks.accelWindow = pad;
    hooks.accel = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MEMLA_ACCEL));
    hooks.preTranslate = PadPreTranslate;
    hooks.context = PadOf(pad);
    return RunMessageLoop(hooks);
}
