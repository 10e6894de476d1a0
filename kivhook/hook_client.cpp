/*
 * Loads the hook library, installs hooks from it, and hands their handles back to it together with
 * the window that receives the events. Each hook class holds its own library object, declared
 * before the handles. On the way out the shared data is cleared first, then the hooks go, and the
 * member's destructor releases the library last. After a failure installed() is false and error()
 * has the reason.
 */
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
    // Thread 0 hooks the threads of every program on the desktop, so the procedure has to live in
    // a library module.
    HHOOK hook = SetWindowsHookExA(type, proc, library.module(), 0);
    if (!hook) error = Describe("Could not install a hook", GetLastError());
    return hook;
}

void Unhook(HHOOK& hook) {
    if (hook) UnhookWindowsHookEx(hook);
    hook = nullptr;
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
    // Tried even when the keyboard hook failed; a second failure replaces the first error text.
    shell_ = Install(library_, WH_SHELL, "MULPSHELLPROC", error_);
    // Both or neither: half of mulp's hooks would look like a working mulp.
    if (!installed()) {
        Unhook(keyboard_);
        Unhook(shell_);
        return;
    }
    // The key goes first: MULPKEYBOARDPROC ignores it until setData supplies a window.
    setHotKey(hotKey.key, hotKey.needsCtrl, hotKey.needsShift);
    setData(mulp, keyboard_, shell_);
}

MulpHooks::~MulpHooks() {
    if (!installed()) return;
    // Forget the window first, so that no hook still running sends to it.
    if (auto* setData = library_.find<decltype(SETMULPHOOKDATA)>("SETMULPHOOKDATA")) setData(nullptr, nullptr, nullptr);
    Unhook(keyboard_);
    Unhook(shell_);
}

KivMouseHook::KivMouseHook(HWND host) {
    auto* setData = library_.find<decltype(SETKIVHOOKDATA)>("SETKIVHOOKDATA");
    if (!setData) {
        error_ = library_.error();
        return;
    }
    mouse_ = Install(library_, WH_MOUSE, "KIVMOUSEPROC", error_);
    if (mouse_) setData(host, mouse_);
}

KivMouseHook::~KivMouseHook() {
    if (!installed()) return;
    // With a null host, KIVMOUSEPROC passes clicks on until the hook is gone.
    if (auto* setData = library_.find<decltype(SETKIVHOOKDATA)>("SETKIVHOOKDATA")) setData(nullptr, nullptr);
    Unhook(mouse_);
}
