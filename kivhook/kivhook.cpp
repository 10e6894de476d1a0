// The hook procedures of the host and mulp. They run inside whichever process
// receives the input or makes the window, so everything they keep lives in
// one shared section, a single copy for all processes.
#include "kivhook.h"

#include "hook_logic.h"
#include "shared_section.h"
#include "suite.h"

namespace {

struct HookData {
    UINT suiteMessage;
    HWND host;
    HWND desktop;
    HHOOK mouseHook;
    HWND mulp;
    HHOOK keyboardHook;
    HHOOK shellHook;
    HotKeySettings hotKey;
    ModifierState modifiers;
};

// Constant-initialised, so that no process's start resets what others stored.
SUITE_SHARED constinit HookData g_data = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}};

// A hook runs inside other programs: a receiver that hangs must not hang them too.
constexpr UINT kSendTimeoutMs = 2000;

void RegisterSuiteMessage() {
    if (g_data.suiteMessage == 0) g_data.suiteMessage = RegisterWindowMessageA(kSuiteMessageName);
}

void SendCode(HWND to, uint16_t code, LPARAM value) {
    if (!to || g_data.suiteMessage == 0) return;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(to, g_data.suiteMessage, code, value, SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs,
                        &ignored);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        RegisterSuiteMessage();
    }
    return TRUE;
}

BOOL WINAPI SETHOTKEY(UINT virtualKey, UINT needsCtrl, UINT needsShift) {
    g_data.hotKey = HotKeySettings{static_cast<uint16_t>(virtualKey & 0xFFFF), needsCtrl != 0, needsShift != 0};
    return TRUE;
}

BOOL WINAPI SETMULPHOOKDATA(HWND mulp, HHOOK keyboardHook, HHOOK shellHook) {
    g_data.mulp = mulp;
    g_data.keyboardHook = keyboardHook;
    g_data.shellHook = shellHook;
    RegisterSuiteMessage();
    return TRUE;
}

BOOL WINAPI SETKIVHOOKDATA(HWND host, HHOOK mouseHook) {
    g_data.host = host;
    g_data.mouseHook = mouseHook;
    g_data.desktop = GetDesktopWindow();
    return TRUE;
}

LRESULT CALLBACK KIVMOUSEPROC(int code, WPARAM mouseMessage, LPARAM mouseHookRecord) {
    // Until the host has handed over its window, every click goes on.
    if (code >= 0 && g_data.host && g_data.desktop) {
        const auto* record = reinterpret_cast<const MOUSEHOOKSTRUCT*>(mouseHookRecord);
        const uint16_t suiteCode = DesktopClickCode(static_cast<uint32_t>(mouseMessage));
        if (record && record->hwnd == g_data.desktop && suiteCode != 0) {
            SendCode(g_data.host, suiteCode, SuitePackPoint(record->pt));
            return 1;  // the desktop never sees it
        }
    }
    return CallNextHookEx(g_data.mouseHook, code, mouseMessage, mouseHookRecord);
}

LRESULT CALLBACK MULPKEYBOARDPROC(int code, WPARAM virtualKey, LPARAM keyData) {
    // Without mulp's window there is nobody to raise, so the hot key goes on too.
    if (code >= 0 && g_data.mulp) {
        switch (OnKeyEvent(g_data.modifiers, g_data.hotKey, code, static_cast<uint32_t>(virtualKey),
                           static_cast<uint32_t>(keyData))) {
        case KeyVerdict::PassOn: break;
        case KeyVerdict::SwallowAndRaise:
            // The z-order only: activating another program's window from inside
            // a hook races the window manager, and the raise then may not hold.
            SetWindowPos(g_data.mulp, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 1;
        case KeyVerdict::Swallow: return 1;
        }
    }
    return CallNextHookEx(g_data.keyboardHook, code, virtualKey, keyData);
}

LRESULT CALLBACK MULPSHELLPROC(int code, WPARAM window, LPARAM param) {
    if (const uint16_t suiteCode = ShellEventCode(code)) SendCode(g_data.mulp, suiteCode, static_cast<LPARAM>(window));
    return CallNextHookEx(g_data.shellHook, code, window, param);
}
