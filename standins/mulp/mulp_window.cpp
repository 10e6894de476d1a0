// mulp's window: a log of what the hooks send it.
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

#include "app_plumbing.h"
#include "hook_client.h"
#include "mulp.h"
#include "mulp_settings.h"
#include "suite.h"
#include "suite_facts.h"
#include "window_plumbing.h"

namespace {

constexpr int IDC_MULP_LOG = 100;
constexpr int kLogLimit = 500;

struct MulpState {
    explicit MulpState(const CREATESTRUCTA& cs) : instance(cs.hInstance) {}
    HINSTANCE instance;
    HWND log = nullptr;
    // Null until WM_CREATE has made the log, and still null afterwards if memory ran out.
    std::unique_ptr<MulpHooks> hooks;
};

// At 500 lines the oldest is deleted before the new one is added, which holds the list at that
// size. The list is unsorted, so the new line goes to the end, and it is then scrolled into view.
// Text beyond 511 characters is cut.
void MulpLog(const MulpState& s, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (SendMessageA(s.log, LB_GETCOUNT, 0, 0) >= kLogLimit) SendMessageA(s.log, LB_DELETESTRING, 0, 0);
    const LRESULT at = SendMessageA(s.log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessageA(s.log, LB_SETTOPINDEX, at, 0);
}

std::string IniValue(const char* key) {
    char value[64];
    // The empty default makes an absent key come back as "", which ReadHotKey takes as "use the
    // default".
    GetPrivateProfileStringA(kMulpSection, key, "", value, sizeof value, kSuiteIni);
    return value;
}

// "Ctrl+Shift+F12" and the like, for the log.
std::string HotKeyName(const HotKeySettings& hotKey) {
    char name[64] = "";
    const LONG scan = static_cast<LONG>(MapVirtualKeyA(hotKey.key, MAPVK_VK_TO_VSC));
    // GetKeyNameTextA expects the scan code from bit 16 up, as in a keystroke message's lParam,
    // hence the shift. A key without a scan code or a name is shown by number, such as "key 200".
    if (scan == 0 || GetKeyNameTextA(scan << 16, name, sizeof name) == 0) snprintf(name, sizeof name, "key %u", hotKey.key);
    return std::string(hotKey.needsCtrl ? "Ctrl+" : "") + (hotKey.needsShift ? "Shift+" : "") + name;
}

// The log is made first because everything after it reports there. Missing hooks do not stop the
// window: it opens and says why there are none.
LRESULT Mulp_OnCreate(MulpState& s, HWND hwnd) {
    s.log = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 0, hwnd,
                            reinterpret_cast<HMENU>(IDC_MULP_LOG), s.instance, nullptr);
    // -1 makes CreateWindowExA return null, so WinMain ends with 1.
    if (!s.log) return -1;
    SendMessageA(s.log, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // A list box does not measure its strings; without this width the horizontal scroll bar would
    // never appear.
    SendMessageA(s.log, LB_SETHORIZONTALEXTENT, 1000, 0);

    const HotKeyReading reading = ReadHotKey(IniValue("hotKey"), IniValue("hotKeyCtrl"), IniValue("hotKeyShift"));
    if (!reading.problem.empty()) MulpLog(s, "kiv.ini [mulp]: %s", reading.problem.c_str());
    s.hooks.reset(new (std::nothrow) MulpHooks(hwnd, reading.hotKey));
    if (!s.hooks)
        MulpLog(s, "Out of memory: no hooks");
    else if (!s.hooks->installed())
        MulpLog(s, "No hooks: %s", s.hooks->error().c_str());
    else
        MulpLog(s, "Hooks installed; hot key %s", HotKeyName(reading.hotKey).c_str());
    return 0;
}

// The list box is created with no size and gets its real one here.
void Mulp_OnSize(const MulpState& s, int width, int height) { MoveWindow(s.log, 0, 0, width, height, TRUE); }

// 300 and 301 carry the window's full handle.
LRESULT Mulp_OnSuiteMessage(const MulpState& s, WPARAM code, LPARAM lParam) {
    const HWND window = reinterpret_cast<HWND>(lParam);
    // Starts empty so that there is text to log even if the class name cannot be read, as for a
    // window already gone.
    char cls[128] = "";
    GetClassNameA(window, cls, sizeof cls);
    // The cast to unsigned long long makes the handle match %llx in 32-bit and 64-bit builds
    // alike.
    const auto handle = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window));
    switch (code) {
    case UMC_SHELL_CREATED: MulpLog(s, "300 created 0x%llx \"%s\"", handle, cls); break;
    case UMC_SHELL_DESTROYED: MulpLog(s, "301 destroyed 0x%llx \"%s\"", handle, cls); break;
    }
    return 0;
}

LRESULT Mulp_OnDestroy(MulpState& s) {
    // The hooks are released while the window they were given still exists, before the message
    // loop is told to end.
    s.hooks.reset();
    PostQuitMessage(0);
    return 0;
}

LRESULT Mulp_Dispatch(MulpState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // While g_suiteMessage is 0, the second test keeps WM_NULL from being taken for a suite
    // message.
    if (msg == g_suiteMessage && msg != 0) return Mulp_OnSuiteMessage(s, wParam, lParam);
    switch (msg) {
    case WM_CREATE: return Mulp_OnCreate(s, hwnd);
    case WM_SIZE: Mulp_OnSize(s, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_DESTROY: return Mulp_OnDestroy(s);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK MULPPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<MulpState, Mulp_Dispatch>(hwnd, msg, wParam, lParam);
}

}  // namespace

bool RegisterMulpWindow(HINSTANCE instance) {
    WindowClassSpec spec;
    spec.name = kMulpClass;
    spec.proc = MULPPROC;
    spec.icon = LoadIconA(nullptr, IDI_APPLICATION);
    spec.background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return RegisterWindowClass(instance, spec);
}

HWND CreateMulpWindow(HINSTANCE instance) {
    return CreateWindowExA(0, kMulpClass, "mulp", WS_OVERLAPPEDWINDOW, 40, 420, 420, 240, nullptr, nullptr, instance,
                           nullptr);
}
