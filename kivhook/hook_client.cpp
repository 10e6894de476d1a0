#include "hook_client.h"

#include <cstdio>

#include "kivhook.h"

namespace {

constexpr char kLibraryName[] = "kivhook.dll";

std::string Describe(const char* what, DWORD error) {
    char text[160];
    snprintf(text, sizeof text, "%s (error %lu)", what, error);
    return text;
}

HHOOK Install(const KivHookLibrary& library, int type, const char* procName, std::string& error) {
    auto* proc = library.find<HookProcedure>(procName);
    if (!proc) {
        error = library.error();
        return nullptr;
    }
    HHOOK hook = SetWindowsHookExA(type, proc, library.module(), 0);
    if (!hook) error = Describe("Could not install a hook", GetLastError());
    return hook;
}

}  // namespace

KivHookLibrary::KivHookLibrary() : module_(LoadLibraryA(kLibraryName)) {
    if (!module_) error_ = Describe("Could not load kivhook.dll", GetLastError());
}

KivHookLibrary::~KivHookLibrary() {
    if (module_) FreeLibrary(module_);
}

FARPROC KivHookLibrary::findProc(const char* name) const {
    if (!module_) return nullptr;
    FARPROC proc = GetProcAddress(module_, name);
    if (!proc) error_ = std::string("kivhook.dll has no ") + name;
    return proc;
}

MulpHooks::MulpHooks(HWND mulp, const HotKeySettings& hotKey) {
    auto* setData = library_.find<decltype(SETMULPHOOKDATA)>("SETMULPHOOKDATA");
    auto* setHotKey = library_.find<decltype(SETHOTKEY)>("SETHOTKEY");
    if (!setData || !setHotKey) {
        error_ = library_.error();
        return;
    }
    keyboard_ = Install(library_, WH_KEYBOARD, "MULPKEYBOARDPROC", error_);
    shell_ = Install(library_, WH_SHELL, "MULPSHELLPROC", error_);
    setHotKey(hotKey.key, hotKey.needsCtrl, hotKey.needsShift);
    setData(mulp, keyboard_, shell_);
}

MulpHooks::~MulpHooks() {
    // Forget the window first, so that no hook still running sends to it.
    if (auto* setData = library_.find<decltype(SETMULPHOOKDATA)>("SETMULPHOOKDATA")) setData(nullptr, nullptr, nullptr);
    if (keyboard_) UnhookWindowsHookEx(keyboard_);
    if (shell_) UnhookWindowsHookEx(shell_);
}

KivMouseHook::KivMouseHook(HWND host) {
    auto* setData = library_.find<decltype(SETKIVHOOKDATA)>("SETKIVHOOKDATA");
    if (!setData) {
        error_ = library_.error();
        return;
    }
    mouse_ = Install(library_, WH_MOUSE, "KIVMOUSEPROC", error_);
    setData(host, mouse_);
}

KivMouseHook::~KivMouseHook() {
    if (auto* setData = library_.find<decltype(SETKIVHOOKDATA)>("SETKIVHOOKDATA")) setData(nullptr, nullptr);
    if (mouse_) UnhookWindowsHookEx(mouse_);
}
