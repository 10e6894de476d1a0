// Zindle: launcher buttons on the host's desktop. One instance serves every
// button; a later start hands its command line to it and ends.
#include <windows.h>

#include "app_plumbing.h"
#include "arguments.h"
#include "ctl3d.h"
#include "main_window.h"
#include "suite_facts.h"
#include "zindle_ids.h"
#include "zindle_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!GlobalFindAtomA(kHostAtom)) {
        MessageBoxA(GetActiveWindow(), "You must be running kiv in order to run zindle!", "Sorry", MB_OK);
        return 1;
    }
    const std::vector<std::wstring> args = ThisStartArguments();
    SingleInstance single("Local\\zindle.single-instance");
    if (!single.first()) {
        ForwardToRunningLauncher(args);
        return 1;
    }

    Ctl3dSession ctl3d(instance);
    HWND main = StartLauncher(instance);
    if (!main) return 1;
    HACCEL keys = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ZINDLE_KEYS));

    RestoreButtons();
    if (args.size() > 1) AddCommandLineButton(args);
    // Nothing to show: a launcher without buttons has no reason to stay.
    if (g_zindle.buttons.empty()) DestroyWindow(main);
    return RunMessageLoop(MessageHooks{main, keys, nullptr, nullptr});
}
