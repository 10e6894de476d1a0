// The installing side of kivhook.dll: the library loaded for as long as a
// program needs it, and each program's hooks installed, handed over, and
// taken out again on every way out.
#pragma once

#include <windows.h>

#include <string>
#include <type_traits>

#include "hook_logic.h"

// kivhook.dll, found as the system finds libraries (the program's own folder first).
class KivHookLibrary {
public:
    KivHookLibrary();
    ~KivHookLibrary();
    KivHookLibrary(const KivHookLibrary&) = delete;
    KivHookLibrary& operator=(const KivHookLibrary&) = delete;

    explicit operator bool() const { return module_ != nullptr; }
    HMODULE module() const { return module_; }
    // An export by name under the type kivhook.h declares for it, as in
    // find<decltype(SETHOTKEY)>("SETHOTKEY"); null when it is missing.
    template <typename Fn>
    Fn* find(const char* name) const {
        // The detour through a plain function type is what the language allows.
        return reinterpret_cast<Fn*>(reinterpret_cast<void (*)()>(findProc(name)));
    }
    // Why the last step failed, for the program to show.
    const std::string& error() const { return error_; }

private:
    FARPROC findProc(const char* name) const;

    HMODULE module_ = nullptr;
    mutable std::string error_;
};

// The type of the three hook procedures.
using HookProcedure = std::remove_pointer_t<HOOKPROC>;

// mulp's keyboard and shell hooks, and its hot key.
class MulpHooks {
public:
    MulpHooks(HWND mulp, const HotKeySettings& hotKey);
    ~MulpHooks();
    MulpHooks(const MulpHooks&) = delete;
    MulpHooks& operator=(const MulpHooks&) = delete;

    bool installed() const { return keyboard_ && shell_; }
    const std::string& error() const { return error_; }

private:
    KivHookLibrary library_;
    HHOOK keyboard_ = nullptr;
    HHOOK shell_ = nullptr;
    std::string error_;
};

// The host's mouse hook.
class KivMouseHook {
public:
    explicit KivMouseHook(HWND host);
    ~KivMouseHook();
    KivMouseHook(const KivMouseHook&) = delete;
    KivMouseHook& operator=(const KivMouseHook&) = delete;

    bool installed() const { return mouse_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    KivHookLibrary library_;
    HHOOK mouse_ = nullptr;
    std::string error_;
};
