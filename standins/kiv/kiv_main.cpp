// kiv: a small stand-in for the desktop host. It holds the presence atom,
// shows a trash, a container and a no-drop window, and sends the host's
// requests to the suite windows from its menu.
#include <windows.h>

#include "app_plumbing.h"
#include "ctl3d.h"
#include "kiv.h"
#include "suite.h"
#include "suite_facts.h"

HINSTANCE g_instance = nullptr;

namespace {

// Holds the presence atom for the life of the program.
class PresenceAtom {
public:
    PresenceAtom() : atom_(GlobalAddAtomA(kHostAtom)) {}
    ~PresenceAtom() {
        if (atom_) GlobalDeleteAtom(atom_);
    }
    PresenceAtom(const PresenceAtom&) = delete;
    PresenceAtom& operator=(const PresenceAtom&) = delete;
    bool held() const { return atom_ != 0; }

private:
    ATOM atom_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    g_instance = instance;
    // A second host brings the first to the front and ends with 1.
    SingleInstance single("Local\\kiv.single-instance");
    if (!single.first()) {
        if (HWND running = FindWindowA(kHostClass, nullptr)) SetForegroundWindow(running);
        return 1;
    }
    PresenceAtom atom;
    if (!atom.held()) return 1;
    Ctl3dSession ctl3d(instance);

    if (!RegisterHostWindow(instance) || !RegisterTargetWindows(instance)) return 1;
    HWND host = CreateHostWindow();
    if (!host) return 1;
    g_suiteMessage = RegisterWindowMessageA(kSuiteMessageName);
    CreateTargetWindows(host);
    ShowWindow(host, show);
    UpdateWindow(host);

    const int restored = RestoreDesktop();
    if (restored > 0) HostLog("Restored %d program(s) from %s", restored, DesktopFilePath().c_str());
    return RunMessageLoop();
}
