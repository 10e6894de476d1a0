#include "ctl3d.h"

namespace {
// Instances registered and not yet unregistered; each program has one thread.
int g_registered = 0;
HINSTANCE g_autoSubclassed = nullptr;
}  // namespace

extern "C" BOOL WINAPI Ctl3dRegister(HINSTANCE instance) {
    if (!instance) return FALSE;
    ++g_registered;
    return TRUE;
}

extern "C" BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance) {
    if (g_registered == 0) return FALSE;
    g_autoSubclassed = instance;
    return TRUE;
}

extern "C" BOOL WINAPI Ctl3dUnregister(HINSTANCE /*instance*/) {
    if (g_registered == 0) return FALSE;
    if (--g_registered == 0) g_autoSubclassed = nullptr;
    return TRUE;
}

extern "C" BOOL WINAPI Ctl3dColorChange(void) {
    // System colours are read at paint time on Win32; nothing is cached to refresh.
    return g_registered > 0;
}

extern "C" int WINAPI Ctl3dRegisteredCount(void) { return g_registered; }
