// WIBS start-up: the host check, the window classes, the command line, the
// placement of the new wib, and the message loop that runs long operations
// one step at a time whenever the queue is empty.
#include <windows.h>

#include <chrono>

#include "app_plumbing.h"
#include "button_bar.h"
#include "command_line.h"
#include "ctl3d.h"
#include "file_list.h"
#include "info_bar.h"
#include "suite.h"
#include "suite_facts.h"
#include "wib_window.h"
#include "wibs_ids.h"
#include "work_step.h"

WorkFlags g_work;
HWND g_findDlg = nullptr;

namespace {

// Each process registers its own classes; only the first wib checks for the host.
bool RegisterClasses(HINSTANCE instance) {
    auto stock = [](int brush) { return static_cast<HBRUSH>(GetStockObject(brush)); };
    constexpr UINT kBars = CS_HREDRAW | CS_VREDRAW;  // the bars take no double-clicks
    const WindowClassSpec classes[] = {
        {.name = kWibsClass,
         .proc = WIBSPROC,
         .extraBytes = sizeof(LONG_PTR),  // the instance word
         .icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_WIBS)),
         .background = stock(GRAY_BRUSH)},
        {.name = kFileListClass, .proc = FILELISTPROC, .background = stock(LTGRAY_BRUSH)},
        {.name = kButtonBarClass, .proc = BUTTONBARPROC, .style = kBars, .background = stock(LTGRAY_BRUSH)},
        {.name = kInfoBarClass, .proc = INFOBARPROC, .style = kBars, .background = stock(LTGRAY_BRUSH)},
    };
    for (const WindowClassSpec& spec : classes)
        if (!RegisterWindowClass(instance, spec)) return false;
    return true;
}

// Sends the steps of the work rules to the wib's list and Confirm dialog.
class WindowSink : public WorkStepSink {
public:
    explicit WindowSink(const WibState& wib) : wib_(wib) {}
    void send(StepTarget target, unsigned message) override {
        HWND to = target == StepTarget::List ? wib_.fileListWnd : wib_.confirmDlg;
        if (to) SendMessageA(to, message, 0, 0);
    }

private:
    const WibState& wib_;
};

// Enter in the button bar's boxes applies them.
bool BarBoxMessage(MSG& msg, void* context) {
    const WibState* wib = WibFromWindow(static_cast<HWND>(context));
    return wib && EnterInBarBox(*wib, msg);
}

// The modeless Find and Confirm dialogs take their keys first: the Find dialog's also
// while no work is pending, since it stays open between searches.
bool ModelessDialogMessage(MSG& msg, void* context) {
    if (BarBoxMessage(msg, context)) return true;
    if (g_findDlg && IsDialogMessageA(g_findDlg, &msg)) return true;
    const WibState* wib = WibFromWindow(static_cast<HWND>(context));
    return wib && wib->confirmDlg && IsDialogMessageA(wib->confirmDlg, &msg);
}

// Once the queue is found empty, steps follow one another for this long before it is
// looked at again: under Wine a look costs several times a find's step of one file,
// and input waits no longer than this.
constexpr std::chrono::microseconds kStepBurst{2000};

// Work steps while the queue stays unlooked at; the last rule that ran.
int RunWorkSteps(HWND mainWnd) {
    const auto until = std::chrono::steady_clock::now() + kStepBurst;
    int rule = 7;
    // The wib is looked up for every step: a step's message box may have closed it.
    for (WibState* wib = WibFromWindow(mainWnd); wib && g_work.pending(); wib = WibFromWindow(mainWnd)) {
        // A find's match changes the selection, and a drag drops what is selected at
        // the release: the search waits for the drop.
        if (g_work.finding && wib->drag.dragging) return 7;
        WindowSink sink(*wib);
        StepContext context{g_findDlg != nullptr, wib->settings.confirmCopy != 0, wib->settings.confirmMove != 0};
        rule = RunWorkStep(g_work, context, sink);
        if (rule == 2 || rule == 7 || std::chrono::steady_clock::now() >= until) break;
    }
    return rule;
}

// Waits for messages while nothing is pending; otherwise runs work steps whenever
// the queue is empty.
int RunWibMessageLoop(HWND mainWnd, HACCEL accel) {
    const MessageHooks hooks{mainWnd, accel, ModelessDialogMessage, mainWnd};
    MSG msg{};
    for (;;) {
        if (!g_work.pending()) {
            if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
            DispatchWithHooks(msg, hooks);
            continue;
        }
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            DispatchWithHooks(msg, hooks);
            continue;
        }
        const int rule = RunWorkSteps(mainWnd);
        // Waiting for the user's answer, or nothing to do: block until a message comes.
        if (rule == 2 || rule == 7) WaitMessage();
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Every wib runs; the marker only tells the first one, which checks for the host.
    const SingleInstance marker("Local\\WibsInstanceMarker");
    if (marker.first() && !GlobalFindAtomA(kHostAtom)) {
        MessageBoxA(GetActiveWindow(), "You must be running kiv in order to run wibs!", "Sorry", MB_OK);
        return 1;
    }
    if (!RegisterClasses(instance)) return 1;
    g_work = WorkFlags{};
    Ctl3dSession ctl3d(instance);

    char progPath[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, progPath, sizeof progPath);
    if (n == 0 || n >= sizeof progPath) return 1;
    WibCreateParams params{progPath};
    HWND mainWnd = CreateWindowExA(0, kWibsClass, "Wibs", WS_CLIPCHILDREN, 18, 12, kIconWidth, kIconHeight, nullptr,
                                   nullptr, instance, &params);
    WibState* wib = mainWnd ? WibFromWindow(mainWnd) : nullptr;
    if (!wib) {
        MessageBoxA(nullptr, "could not create wib!", "System Error", MB_OK);
        return 1;
    }
    wib->screenWidth = GetSystemMetrics(SM_CXSCREEN);
    wib->screenHeight = GetSystemMetrics(SM_CYSCREEN);
    SuiteRegister(mainWnd);
    SetWindowLongPtrA(mainWnd, 0, 1);

    const WibsCommandLine line = ParseWibsCommandLine(SplitCommandWords(GetCommandLineA()));
    wib->iconPos = line.iconPos;
    wib->openRect = line.openRect;
    wib->sortKey = line.sortKey;
    if (line.startDirRefused)
        ReportDirError(*wib, ERROR_FILENAME_EXCED_RANGE);
    else
        GoToDirectory(*wib, line.startDir.c_str());
    g_findDlg = nullptr;
    HACCEL accel = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_WIBS_ACCEL));

    const bool follow = DragToPlace(wib->iconPos);
    if (follow) {
        POINT cursor;
        GetCursorPos(&cursor);
        wib->iconPos = IconPos{cursor.x, cursor.y};
    } else {
        FillOpenRectDefaults(wib->iconPos, wib->openRect);
    }
    if (wib->openRect.width == -1) wib->openRect.width = kDefaultOpenWidth;
    if (wib->openRect.height == -1) wib->openRect.height = kDefaultOpenHeight;

    SetWindowPos(mainWnd, HWND_TOP, wib->iconPos.x, wib->iconPos.y, kIconWidth, kIconHeight, 0);
    wib->menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_WIBS_MENU));
    ShowWindow(mainWnd, show);
    UpdateWindow(mainWnd);
    if (follow) StartDragToPlace(*wib);  // left and top follow at the release
    return RunWibMessageLoop(mainWnd, accel);
}
