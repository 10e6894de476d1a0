/*
 * Runs the launcher's hidden main window and makes its buttons. StartLauncher must come first,
 * because RestoreButtons and AddCommandLineButton both send UM_ADDBUTTON to the window it creates,
 * and AddButton then makes the button and enters it in g_zindle. Command lines from later starts
 * are queued on WM_COPYDATA and made into buttons when the posted UM_FORWARDED arrives. Main_End
 * writes the options and posts the quit message.
 */
#include "main_window.h"

#include <deque>

#include "app_plumbing.h"
#include "arguments.h"
#include "button_window.h"
#include "storage.h"
#include "suite.h"
#include "window_plumbing.h"
#include "zindle_ids.h"
#include "zindle_program.h"

namespace {

struct MainState {
    explicit MainState(const CREATESTRUCTA&) {}
    // UM_NOBUTTONS and WM_DESTROY both lead to Main_End; this flag keeps the options from being
    // written and the quit posted twice.
    bool ended = false;
    // Command lines of later starts, taken in WM_COPYDATA and made into
    // buttons afterwards, so that a start never waits on a message box here.
    std::deque<std::vector<std::wstring>> forwarded;
};

// The request travels to the new window as its creation parameter, and request.pending is read
// again once the window exists. Only a button that was made enters the list, which stops growing
// at kMaxButtons.
bool AddButton(AddButtonRequest& request) {
    if (g_zindle.buttons.size() >= static_cast<size_t>(kMaxButtons)) {
        MessageBoxA(g_zindle.mainWindow, "Error creating zindle button!", "Error", MB_OK);
        return false;
    }
    HWND button = CreateWindowExA(0, kButtonClass, "", WS_POPUP, 0, 0, 0, 0, g_zindle.mainWindow, nullptr,
                                  g_zindle.instance, &request);
    if (!button) {
        // With this flag set, the user has already been told the reason, so no second box appears.
        if (!request.refusedWithMessage)
            MessageBoxA(g_zindle.mainWindow, "Error creating zindle button!", "Error", MB_OK);
        return false;
    }
    g_zindle.buttons.push_back(button);
    // Kept as the starting description for the next command-line button; see AddCommandLineButton.
    g_zindle.pending = request.pending;
    FinishButton(button, request.pending);
    return true;
}

void Main_End(MainState& s) {
    if (s.ended) return;
    s.ended = true;
    WriteOptions(g_zindle.options);
    PostQuitMessage(0);
}

LRESULT Main_OnCreate() {
    g_zindle.options = ReadOptions();
    g_zindle.iconWidth = GetSystemMetrics(SM_CXICON);
    g_zindle.iconHeight = GetSystemMetrics(SM_CYICON);
    // The small size is worked out from the large one, and that from the icon metrics, so these
    // lines must stay in this order.
    g_zindle.large = LargeButtonSize(g_zindle.iconWidth, g_zindle.iconHeight);
    g_zindle.small = SmallButtonSize(g_zindle.large);
    return 0;
}

LRESULT Main_OnAddButton(LPARAM lParam) {
    // The request is a pointer of this process: never taken from another one.
    if (InSendMessage() || !lParam) return 0;
    return AddButton(*reinterpret_cast<AddButtonRequest*>(lParam)) ? 1 : 0;
}

LRESULT Main_OnCopyData(MainState& s, HWND hwnd, LPARAM lParam) {
    std::vector<std::wstring> args;
    if (!lParam || !ReceiveForwarded(*reinterpret_cast<const COPYDATASTRUCT*>(lParam), &args)) return FALSE;
    s.forwarded.push_back(std::move(args));
    // Posted, not sent, so the sender gets its answer before a button is made.
    PostMessageA(hwnd, UM_FORWARDED, 0, 0);
    return TRUE;
}

void Main_OnForwarded(MainState& s) {
    while (!s.forwarded.empty()) {
        // Taken out of the queue before the button is made: AddButton can show a message box,
        // whose message loop may queue more command lines or run this method again. A later
        // UM_FORWARDED that finds the queue empty does nothing.
        const std::vector<std::wstring> args = std::move(s.forwarded.front());
        s.forwarded.pop_front();
        AddCommandLineButton(args);
    }
}

void Main_OnHelp(HWND hwnd) {
    char path[MAX_PATH];
    // A result as large as the buffer or larger means the path did not fit, and is treated like a
    // file not found.
    const DWORD n = SearchPathA(nullptr, kHelpFile, nullptr, sizeof path, path, nullptr);
    // The help viewer blocks for a long time on a missing file, so say it here.
    if (n == 0 || n >= sizeof path) {
        MessageBoxA(g_zindle.activeButton ? g_zindle.activeButton : hwnd, "The help file zindlep.hlp was not found.",
                    "Zindle Error", MB_OK);
        return;
    }
    WinHelpA(hwnd, path, HELP_INDEX, 0);
}

void Main_OnCommand(HWND hwnd, int id) {
    HWND active = g_zindle.activeButton;
    if (id == IDM_ZINDLE_HELP) {
        Main_OnHelp(hwnd);
        return;
    }
    // Help needs no button and is handled above; the other commands need an active button whose
    // window still exists.
    if (!active || !IsWindow(active)) return;
    switch (id) {
    case IDM_ZINDLE_OPTIONS: SendMessageA(active, WM_RBUTTONUP, 0, 0); break;
    case IDM_ZINDLE_LAUNCH: SendMessageA(active, UM_LAUNCH, 0, 0); break;
    case IDM_ZINDLE_CLOSE: SendMessageA(active, WM_CLOSE, 0, 0); break;
    }
}

LRESULT Main_OnDescribe(LPARAM token) {
    SharedView block(token);
    RestartRecord record{};
    if (!RestartRecordOpen(block, &record) || !record.program) return 0;
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A path cut to the host's buffer would name another program: give none then.
    const bool fits = n > 0 && n < sizeof path && n < record.programCap;
    RestartRecordSet(record.program, record.programCap, fits ? path : "");
    SaveButtons();
    return 0;
}

LRESULT Main_OnSuite(HWND hwnd, WPARAM code, LPARAM lParam) {
    switch (code) {
    case UMC_PING: return 1;
    case UMC_DESCRIBE: return Main_OnDescribe(lParam);
    case UMC_APP_TYPE: return APP_ZINDLE;
    default: return DefWindowProcA(hwnd, g_suiteMessage, code, lParam);
    }
}

LRESULT Main_Dispatch(MainState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The suite message's number is a variable, so it can't be a case label. While it is 0 it
    // equals WM_NULL, which must not be taken for a suite call.
    if (msg == g_suiteMessage && g_suiteMessage != 0) return Main_OnSuite(hwnd, wParam, lParam);
    switch (msg) {
    case WM_CREATE: return Main_OnCreate();
    // Without this the window would stay invalid and WM_PAINT would keep coming.
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    case WM_NCPAINT: return 0;
    case WM_COPYDATA: return Main_OnCopyData(s, hwnd, lParam);
    case WM_COMMAND: Main_OnCommand(hwnd, LOWORD(wParam)); return 0;
    case UM_ADDBUTTON: return Main_OnAddButton(lParam);
    case UM_FORWARDED: Main_OnForwarded(s); return 0;
    case UM_NOBUTTONS: Main_End(s); return 0;
    case WM_DESTROY: Main_End(s); return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK ZINDLEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<MainState, Main_Dispatch>(hwnd, msg, wParam, lParam);
}

HWND StartLauncher(HINSTANCE instance) {
    g_zindle.instance = instance;
    g_zindle.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    WindowClassSpec spec;
    spec.name = kZindleClass;
    spec.proc = ZINDLEPROC;
    spec.style = 0;
    spec.icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_ZINDLE));
    spec.background = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    if (!RegisterWindowClass(instance, spec) || !RegisterButtonClass(instance)) return nullptr;
    // Never shown: it only owns the buttons and answers for the program.
    g_zindle.mainWindow =
        CreateWindowExA(0, kZindleClass, kZindleTitle, WS_POPUP, -10, -10, 0, 0, nullptr, nullptr, instance, nullptr);
    // WM_CREATE has run inside CreateWindowExA, so the options and button sizes are already set
    // here.
    if (g_zindle.mainWindow) SuiteRegister(g_zindle.mainWindow);
    return g_zindle.mainWindow;
}

void RestoreButtons() {
    for (const PendingButton& stored : StoredButtons()) {
        // The request can live on the stack because SendMessage returns only after the button has
        // been made or refused.
        AddButtonRequest request;
        request.pending = stored;
        // One button that cannot be made is reported once; the rest would fail alike.
        if (!SendMessageA(g_zindle.mainWindow, UM_ADDBUTTON, 0, reinterpret_cast<LPARAM>(&request))) {
            break;
        }
    }
}

void AddCommandLineButton(const std::vector<std::wstring>& args) {
    AddButtonRequest request;
    // Starts from a copy of the last description AddButton kept; args is only borrowed for the
    // length of the send.
    request.pending = g_zindle.pending;
    request.args = &args;
    SendMessageA(g_zindle.mainWindow, UM_ADDBUTTON, 0, reinterpret_cast<LPARAM>(&request));
}
