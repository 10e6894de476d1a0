// The host's main window: a log of answers and a menu of the host's requests.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app_plumbing.h"
#include "desktop_file.h"
#include "hook_client.h"
#include "kiv.h"
#include "kiv_ids.h"
#include "suite.h"
#include "suite_facts.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

// HostLog drops the oldest line before adding one when the list already holds this many, so the
// log stays at 500 lines.
constexpr int kLogLimit = 500;

// Host_OnCreate fills both members and Host_OnDestroy drops the hook. HostLog reaches the list
// through g_host and this state, so it can be called from code that has no HostState at hand.
struct HostState {
    explicit HostState(const CREATESTRUCTA&) {}
    HWND log = nullptr;  // the list of answers
    // Turns presses and releases on the bare desktop into codes 50-53 for this window.
    std::unique_ptr<KivMouseHook> mouseHook;
};

// The one host window, where HostLog writes.
HWND g_host = nullptr;

// A suite window the host can talk to, with its type.
struct SuiteWindow {
    HWND hwnd;
    int32_t type;
};

// Called by EnumWindows for each top-level window; param is the vector that SuiteWindows passes.
// Both ways out return TRUE, because FALSE would end the enumeration and lose the windows behind
// this one.
BOOL CALLBACK CollectSuiteWindow(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<std::vector<SuiteWindow>*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == GetCurrentProcessId()) return TRUE;  // our own targets
    const int32_t type = SuiteAppType(hwnd);
    if (type != APP_NONE) found->push_back({hwnd, type});
    return TRUE;
}

// EnumWindows returns only after its last callback, so the callback may safely be handed the
// address of a local. The result is a snapshot: a window in it can close before a request reaches
// it.
std::vector<SuiteWindow> SuiteWindows() {
    std::vector<SuiteWindow> found;
    EnumWindows(CollectSuiteWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<SuiteWindow> SuiteWindowsOfType(int32_t type) {
    std::vector<SuiteWindow> all = SuiteWindows(), picked;
    for (const SuiteWindow& w : all)
        if (w.type == type) picked.push_back(w);
    return picked;
}

// Types that answer the describe request: wibs, the notes pad, the meter, the launcher.
bool Describes(int32_t type) { return type == APP_WIB || type == APP_MEMLA || type == APP_TALLO || type == APP_ZINDLE; }

void RequestPing() {
    for (const SuiteWindow& w : SuiteWindows())
        HostLog("100 -> %p (type %d): %d", static_cast<void*>(w.hwnd), w.type, SuiteSend(w.hwnd, UMC_PING, 0));
}

// Asks each wib for its position and unpacks it. With askIsIconAt set, it also sends the position
// back as a question, so that the log shows whether the two answers of a wib agree.
void RequestIconPositions(bool askIsIconAt) {
    for (const SuiteWindow& w : SuiteWindowsOfType(APP_WIB)) {
        const int32_t pos = SuiteSend(w.hwnd, UMC_GET_ICON_POS, 0);
        const POINT p = SuiteUnpackPoint(pos);
        if (!askIsIconAt) {
            HostLog("107 -> %p: (%ld, %ld)", static_cast<void*>(w.hwnd), p.x, p.y);
            continue;
        }
        const int32_t same = SuiteSend(w.hwnd, UMC_IS_ICON_AT, SuitePackPoint(p));
        // One pixel to the right, for comparison: for a wib at (40, 60) the questions are (40, 60)
        // and (41, 60), and both answers share one log line.
        const int32_t beside = SuiteSend(w.hwnd, UMC_IS_ICON_AT, SuitePackPoint(POINT{p.x + 1, p.y}));
        HostLog("109 -> %p: at (%ld, %ld) %d, at (%ld, %ld) %d", static_cast<void*>(w.hwnd), p.x, p.y, same, p.x + 1,
                p.y, beside);
    }
}

void RequestIsIconic() {
    for (const SuiteWindow& w : SuiteWindowsOfType(APP_WIB))
        HostLog("128 -> %p: %d", static_cast<void*>(w.hwnd), SuiteSend(w.hwnd, UMC_IS_ICONIC, 0));
}

// The value of on travels as the request's argument, 1 or 0, and goes to launcher button windows
// alone, not to the launcher itself.
void RequestSingleClick(int on) {
    for (const SuiteWindow& w : SuiteWindowsOfType(APP_ZINDLE_BUTTON))
        HostLog("400 (%d) -> %p: %d", on, static_cast<void*>(w.hwnd), SuiteSend(w.hwnd, UMC_SET_SINGLECLICK, on));
}

// Asks every describing window code 111; returns the entries that name a program.
std::vector<DesktopEntry> RequestDescribe() {
    std::vector<DesktopEntry> entries;
    for (const SuiteWindow& w : SuiteWindows()) {
        if (!Describes(w.type)) continue;
        // A new record for each window, so that one window's strings cannot show up as the answer
        // of the next.
        RestartRecordBlock record;
        if (!record) continue;
        SuiteSend(w.hwnd, UMC_DESCRIBE, record.token());
        // The answer is read from the record named by the token; the value SuiteSend returns is
        // not used.
        const RestartRecordHead& h = record.head();
        HostLog("111 -> %p (type %d): \"%s\" \"%s\" \"%s\" (%d, %d, %d, %d)", static_cast<void*>(w.hwnd), w.type,
                record.program().c_str(), record.arguments().c_str(), record.third().c_str(), h.left, h.top, h.right,
                h.bottom);
        // A window that names no program is logged but not returned: there would be nothing to
        // start, and ParseDesktopEntry refuses an empty path.
        if (!record.program().empty()) entries.push_back({record.program(), record.arguments()});
    }
    return entries;
}

void SaveDesktop() {
    // The windows are asked before the old section is deleted, so the file is not left empty while
    // they answer.
    const std::vector<DesktopEntry> entries = RequestDescribe();
    const std::string path = DesktopFilePath();
    // Rewrite the section whole, so that entries of an earlier desktop go.
    WritePrivateProfileStringA("desktop", nullptr, nullptr, path.c_str());
    char key[32], value[32];
    for (size_t i = 0; i < entries.size(); ++i) {
        // Keys count from 1, as RestoreDesktop reads them: two entries give item1, item2 and a
        // count of 2.
        snprintf(key, sizeof key, "item%zu", i + 1);
        WritePrivateProfileStringA("desktop", key, FormatDesktopEntry(entries[i]).c_str(), path.c_str());
    }
    snprintf(value, sizeof value, "%zu", entries.size());
    WritePrivateProfileStringA("desktop", "count", value, path.c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // flush
    HostLog("Saved %zu program(s) to %s", entries.size(), path.c_str());
}

// --- Window procedure ------------------------------------------------------------

LRESULT Host_OnCreate(HostState& s, HWND hwnd) {
    // Made with no size; Host_OnSize stretches the list over the client area when WM_SIZE arrives.
    s.log = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 0, hwnd,
                            reinterpret_cast<HMENU>(IDC_KIV_LOG), g_instance, nullptr);
    // Returning -1 from WM_CREATE makes CreateWindowExA destroy the window and return null, which
    // CreateHostWindow passes on.
    if (!s.log) return -1;
    SendMessageA(s.log, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // A list box does not measure its lines, so without an extent the horizontal scroll bar would
    // have no range for long answers.
    SendMessageA(s.log, LB_SETHORIZONTALEXTENT, 2000, 0);
    // Set once the list exists and before the hook is made: the message about a failed hook goes
    // through HostLog, which finds the list by this handle.
    g_host = hwnd;
    s.mouseHook = std::make_unique<KivMouseHook>(hwnd);
    if (!s.mouseHook->installed()) HostLog("No desktop clicks: %s", s.mouseHook->error().c_str());
    return 0;
}

// Codes 50-53 from the mouse hook: a press or release on the bare desktop.
LRESULT Host_OnDesktopClick(WPARAM code, LPARAM lParam) {
    const POINT p = SuiteUnpackPoint(lParam);
    HostLog("%u desktop (%ld, %ld)", static_cast<unsigned>(code), p.x, p.y);
    return 0;
}

void Host_OnSize(const HostState& s, int width, int height) { MoveWindow(s.log, 0, 0, width, height, TRUE); }

void Host_OnDestroy(HostState& s, HWND hwnd) {
    s.mouseHook.reset();  // no more clicks for a window that is going
    // From here on HostLog no longer has this window to write to; the child list is about to be
    // destroyed with it.
    if (g_host == hwnd) g_host = nullptr;
    PostQuitMessage(0);
}

// Menu choices arrive here by id, and an id without a case does nothing. The describe item uses
// only the log lines and drops the returned entries, while the save item asks again for itself.
void Host_OnCommand(HWND hwnd, int id) {
    switch (id) {
    case IDM_KIV_PING: RequestPing(); break;
    case IDM_KIV_ICON_POS: RequestIconPositions(false); break;
    case IDM_KIV_IS_ICON_AT: RequestIconPositions(true); break;
    case IDM_KIV_DESCRIBE: RequestDescribe(); break;
    case IDM_KIV_IS_ICONIC: RequestIsIconic(); break;
    case IDM_KIV_SINGLECLICK_ON: RequestSingleClick(1); break;
    case IDM_KIV_SINGLECLICK_OFF: RequestSingleClick(0); break;
    case IDM_KIV_SAVE_DESKTOP: SaveDesktop(); break;
    case IDM_KIV_EXIT: DestroyWindow(hwnd); break;
    }
}

LRESULT Host_Dispatch(HostState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The suite's message number is a variable, so it cannot be a case label. The first test keeps
    // a number that is still 0 from matching WM_NULL; other suite codes go on to DefWindowProcA.
    if (g_suiteMessage && msg == g_suiteMessage && wParam >= UMC_DESK_LDOWN && wParam <= UMC_DESK_RUP)
        return Host_OnDesktopClick(wParam, lParam);
    switch (msg) {
    case WM_CREATE: return Host_OnCreate(s, hwnd);
    case WM_SIZE: Host_OnSize(s, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_COMMAND: Host_OnCommand(hwnd, LOWORD(wParam)); return 0;
    case WM_DESTROY: Host_OnDestroy(s, hwnd); return 0;
    }
    // The host window itself is no drop target; it answers the suite with 0.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK HOSTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<HostState, Host_Dispatch>(hwnd, msg, wParam, lParam);
}

}  // namespace

// Takes printf-style arguments, so each one must match its format. The text is cut at 1023
// characters, and the line is dropped when there is no host state or no list yet.
void HostLog(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    const HostState* s = WindowStateOf<HostState>(g_host);
    if (!s || !s->log) return;
    if (SendMessageA(s->log, LB_GETCOUNT, 0, 0) >= kLogLimit) SendMessageA(s->log, LB_DELETESTRING, 0, 0);
    const LRESULT at = SendMessageA(s->log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    // Scrolls to the line just added, so the newest answer is in view.
    SendMessageA(s->log, LB_SETTOPINDEX, at, 0);
}

bool RegisterHostWindow(HINSTANCE instance) {
    WindowClassSpec spec;
    spec.name = kHostClass;
    spec.proc = HOSTPROC;
    spec.style = 0;
    spec.icon = LoadIconA(nullptr, IDI_APPLICATION);
    // A class background given as a system colour is the colour's index plus one, which keeps
    // index 0 distinct from a null brush.
    spec.background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return RegisterWindowClass(instance, spec);
}

HWND CreateHostWindow() {
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    // The menu of requests (resource 1) goes with the window and is destroyed with it.
    HMENU menu = LoadMenuA(g_instance, MAKEINTRESOURCEA(1));
    // The window is 500 wide and starts 520 from the right edge: on a screen 1024 wide it spans
    // 504 to 1004, leaving a gap of 20.
    HWND host = CreateWindowExA(0, kHostClass, "kiv", WS_OVERLAPPEDWINDOW, screenW - 520, 20, 500, 360, nullptr, menu,
                                g_instance, nullptr);
    if (!host && menu) DestroyMenu(menu);
    return host;
}

namespace {
std::string WindowsFile(const char* name) {
    char dir[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(dir, sizeof dir);
    // When the buffer is too small the call returns the size it needs, not a length, so dir must
    // not be used then and the bare name is returned.
    if (n == 0 || n >= sizeof dir) return name;
    return std::string(dir) + "\\" + name;
}
}  // namespace

std::string DesktopFilePath() {
    char name[MAX_PATH];
    GetPrivateProfileStringA("kiv", "desktopfile", "kiv.dsk", name, sizeof name, kSuiteIni);
    // A bare name lives in the Windows directory; a full path is taken as given.
    if (strchr(name, '\\') || strchr(name, ':')) return name;
    return WindowsFile(name);
}

// Unlike the desktop file, a configured value is taken as it stands, even a bare name; only an
// empty or absent one gives kivtrash in the Windows directory. The folder is not created here.
std::string TrashFolderPath() {
    char path[MAX_PATH];
    GetPrivateProfileStringA("kiv", "trash", "", path, sizeof path, kSuiteIni);
    return path[0] ? std::string(path) : WindowsFile("kivtrash");
}

// Returns how many programs were started, which may be less than the stored count: a bad line or a
// failed start is skipped and the rest still get their turn.
int RestoreDesktop() {
    const std::string path = DesktopFilePath();
    // A missing file or count gives 0, and the loop then does not run.
    const int count = static_cast<int>(GetPrivateProfileIntA("desktop", "count", 0, path.c_str()));
    int started = 0;
    for (int i = 1; i <= count; ++i) {
        char key[32], line[1024];
        snprintf(key, sizeof key, "item%d", i);
        GetPrivateProfileStringA("desktop", key, "", line, sizeof line, path.c_str());
        DesktopEntry entry;
        if (!ParseDesktopEntry(line, &entry)) {
            // An empty line, as from a missing key, is passed over without a log entry.
            if (line[0]) HostLog("Skipped a malformed desktop line: %s", line);
            continue;
        }
        // The command line repeats the quoted program so that the started program finds its own
        // path as the first argument, even with spaces in it. It is a separate string because
        // CreateProcessA takes a writable buffer.
        std::string commandLine = FormatDesktopEntry(entry);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ErrorModeGuard quiet;
        if (!CreateProcessA(entry.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &si, &pi)) {
            HostLog("Could not start %s (%lu)", entry.program.c_str(), GetLastError());
            continue;
        }
        // Closing the handles does not end the new program; the host does not wait for it, and
        // kept handles would pile up with each start.
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        ++started;
    }
    return started;
}
