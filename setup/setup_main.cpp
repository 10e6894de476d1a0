// setup: the first stage of the installation. It makes sure the 3-D control
// library is in the system directory, then starts the second stage.
#include <windows.h>

#include "install_library.h"
#include "setup_paths.h"
#include "win_guards.h"

namespace {

constexpr char kInstallFailed[] =
    "Could not install Ctl3dv2.dll in the Windows System Directory!\n\rYou will have to install this file manually!";
constexpr char kPart2Failed[] = "Error running PART2.EXE\r\n";

// The folder setup was started from; false when its path does not fit.
bool OwnDirectory(char* dir, size_t cap) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return n > 0 && n < sizeof path && SetupDirectory(path, dir, cap);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char setupDir[MAX_PATH];
    if (!OwnDirectory(setupDir, sizeof setupDir) || !InstallLibrary(setupDir)) {
        MessageBoxA(GetActiveWindow(), kInstallFailed, "Setup Error", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    UINT started = 0;
    {
        ErrorModeGuard quiet;
        // By its bare name: the system's program search finds it.
        started = WinExec("part2.exe", SW_SHOWNORMAL);
    }
    if (started <= 31) {
        MessageBoxA(GetActiveWindow(), kPart2Failed, "Install Error", MB_OK);
        return 0;
    }
    return 1;
}
