#include "tallo_window.h"

#include <climits>
#include <string>

#include "app_plumbing.h"
#include "meter_paint.h"
#include "suite.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

struct MeterState {
    // The options the creator passes (null: the defaults).
    explicit MeterState(const CREATESTRUCTA& cs) {
        if (const auto* options = static_cast<const MeterOptions*>(cs.lpCreateParams)) {
            settings = options->settings;
            measure = options->measure ? options->measure : MeasureSystem;
            iniFile = options->iniFile;
        }
    }
    MeterSettings settings;
    MeasureFn measure = MeasureSystem;
    const char* iniFile = kSuiteIni;
    Readings readings{};
    MeterLayout layout{};
    LOGFONTA font = MeterFont(10);
    GdiObject<HPEN> lightPen{CreatePen(PS_SOLID, 1, kLightColour)};
    GdiObject<HPEN> shadowPen{CreatePen(PS_SOLID, 1, kShadowColour)};
    bool timerRunning = false;
    bool created = false;           // settings are written only for a window that came up
    bool captionOnRestore = false;  // caption shown or hidden while minimised
};

constexpr UINT UM_CAPTION_ON_RESTORE = WM_USER + 100;

// A caption needs both bits of WS_CAPTION; taking only the dialog-frame bit
// away keeps the border, so the frame and with it the client width stay.
constexpr LONG kCaptionOnly = WS_DLGFRAME;

BevelPens PensOf(const MeterState& s) { return BevelPens{s.lightPen.get(), s.shadowPen.get()}; }

// The rectangle is kept and reported as the place the window comes back to:
// while minimised not the icon's, which would start it off screen.
void WriteSettings(HWND hwnd, const MeterState& s) {
    const RECT r = RestoredFrameRect(hwnd);
    const WindowPos pos{r.left, r.top, r.right - r.left, r.bottom - r.top};
    WritePrivateProfileStringA(kTalloSection, "pos", FormatPos(pos).c_str(), s.iniFile);
    WritePrivateProfileStringA(kTalloSection, "hidecaption", s.settings.hideCaption ? "1" : "0", s.iniFile);
    WritePrivateProfileStringA(kTalloSection, "ontop", s.settings.onTop ? "1" : "0", s.iniFile);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, s.iniFile);  // flush
}

void Tallo_OnTimer(HWND hwnd, MeterState& s) {
    s.readings = s.measure();
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// Shows or hides the caption; the position, the width and the client area stay.
// A minimised meter changes when it is restored, so that it comes back whole.
void SetCaption(HWND hwnd, MeterState& s, bool show) {
    if (IsIconic(hwnd)) {
        s.settings.hideCaption = !show;
        s.captionOnRestore = true;
        return;
    }
    RECT client{}, outer{};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &outer);
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    style = show ? (style | WS_CAPTION) : (style & ~kCaptionOnly);
    SetWindowLongA(hwnd, GWL_STYLE, style);
    RECT want = client;
    AdjustWindowRectEx(&want, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    s.settings.hideCaption = !show;
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, want.bottom - want.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SetOnTop(HWND hwnd, MeterState& s, bool onTop) {
    s.settings.onTop = onTop;
    SetWindowPos(hwnd, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CheckMenuItem(GetSystemMenu(hwnd, FALSE), IDM_TALLO_ON_TOP, MF_BYCOMMAND | (onTop ? MF_CHECKED : MF_UNCHECKED));
}

int16_t ClampShort(LONG v) { return static_cast<int16_t>(v < SHRT_MIN ? SHRT_MIN : v > SHRT_MAX ? SHRT_MAX : v); }

// --- Message handlers ----------------------------------------------------------

LRESULT Tallo_OnCreate(HWND hwnd, MeterState& s) {
    if (!SetTimer(hwnd, kTalloTimer, kTalloTimerPeriod, nullptr)) {
        MessageBoxA(hwnd, "Couldn't allocate system timer!", "Drat!", MB_ICONEXCLAMATION | MB_OKCANCEL);
        return -1;
    }
    s.timerRunning = true;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_TALLO_HIDE_CAPTION, "Hide caption");
    AppendMenuA(menu, MF_STRING, IDM_TALLO_ON_TOP, "Always on top");
    s.readings = s.measure();
    s.created = true;
    return 0;
}

void Tallo_OnSize(HWND hwnd, MeterState& s, WPARAM kind, int width, int height) {
    if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED) return;
    if (s.captionOnRestore) PostMessageA(hwnd, UM_CAPTION_ON_RESTORE, 0, 0);
    if (const int change = HeightCorrection(height)) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        // The size notice this causes lays the window out.
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + change,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    s.layout = ComputeLayout(width, height);
    s.font = MeterFont(s.layout.fontHeight);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void Tallo_OnEraseBackground(HWND hwnd, const MeterState& s, HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    PaintBackground(dc, client.right, client.bottom, s.layout, PensOf(s));
}

void Tallo_OnPaint(HWND hwnd, const MeterState& s) {
    PaintGuard paint(hwnd);
    PaintReadings(paint.dc(), s.layout, s.readings, s.font);
}

// WM_PRINTCLIENT: the whole face into someone else's DC.
void Tallo_OnPrintClient(HWND hwnd, const MeterState& s, HDC dc) {
    Tallo_OnEraseBackground(hwnd, s, dc);
    PaintReadings(dc, s.layout, s.readings, s.font);
}

void Tallo_OnSysCommand(HWND hwnd, MeterState& s, WPARAM command, LPARAM lParam) {
    switch (command) {
    case IDM_TALLO_HIDE_CAPTION:
        // Already hidden: nothing to take away.
        if (!s.settings.hideCaption) SetCaption(hwnd, s, false);
        break;
    case IDM_TALLO_ON_TOP: SetOnTop(hwnd, s, !s.settings.onTop); break;
    default: DefWindowProcA(hwnd, WM_SYSCOMMAND, command, lParam); break;
    }
}

LRESULT Tallo_OnDescribe(HWND hwnd, LPARAM token) {
    if (!token) return 0;
    SharedView block(token, sizeof(RestartRecordHead));
    RestartRecord record{};
    if (!RestartRecordOpen(block, &record)) return 0;
    const RECT r = RestoredFrameRect(hwnd);
    record.head->left = ClampShort(r.left);
    record.head->top = ClampShort(r.top);
    record.head->right = ClampShort(r.right);
    record.head->bottom = ClampShort(r.bottom);
    if (record.program) {
        char path[MAX_PATH];
        const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
        // A path that does not fit is not cut: a cut path would start something else.
        const bool fits = n > 0 && n < sizeof path && n < record.programCap;
        RestartRecordSet(record.program, record.programCap, fits ? path : "");
    }
    return 0;
}

LRESULT Tallo_OnSuite(HWND hwnd, WPARAM code, LPARAM lParam) {
    switch (code) {
    case UMC_PING: return 0;
    case UMC_DESCRIBE: return Tallo_OnDescribe(hwnd, lParam);
    case UMC_APP_TYPE: return APP_TALLO;
    default: return DefWindowProcA(hwnd, g_suiteMessage, code, lParam);
    }
}

void Tallo_OnDestroy(HWND hwnd, MeterState& s) {
    if (s.created) WriteSettings(hwnd, s);
    if (s.timerRunning) KillTimer(hwnd, kTalloTimer);
    s.timerRunning = false;
    PostQuitMessage(0);
}

void Tallo_OnCaptionOnRestore(HWND hwnd, MeterState& s) {
    if (!s.captionOnRestore || IsIconic(hwnd)) return;
    s.captionOnRestore = false;
    const bool shown = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    if (shown == s.settings.hideCaption) SetCaption(hwnd, s, !s.settings.hideCaption);
}

void Tallo_OnLButtonDown(HWND hwnd, const MeterState& s) {
    // Without a caption the face is the handle to move the window by.
    if (s.settings.hideCaption) SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, GetMessagePos());
}

// An overlapped window is always made with a caption; one that is to have none loses
// it here, before its frame is first worked out, so that it never had one on the
// screen (a caption taken away later lets a window be kept below the top edge).
LRESULT Tallo_OnNcCreate(HWND hwnd, const MeterState& s, LPARAM lParam) {
    if (s.settings.hideCaption) SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) & ~kCaptionOnly);
    return DefWindowProcA(hwnd, WM_NCCREATE, 0, lParam);
}

LRESULT Tallo_Dispatch(MeterState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_suiteMessage && msg == g_suiteMessage) return Tallo_OnSuite(hwnd, wParam, lParam);

    switch (msg) {
    case WM_NCCREATE: return Tallo_OnNcCreate(hwnd, s, lParam);
    case WM_CREATE: return Tallo_OnCreate(hwnd, s);
    case WM_TIMER:
        if (wParam == kTalloTimer) Tallo_OnTimer(hwnd, s);
        return 0;
    case WM_SIZE: Tallo_OnSize(hwnd, s, wParam, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_ERASEBKGND: Tallo_OnEraseBackground(hwnd, s, reinterpret_cast<HDC>(wParam)); return 1;
    case WM_PAINT: Tallo_OnPaint(hwnd, s); return 0;
    case WM_PRINTCLIENT: Tallo_OnPrintClient(hwnd, s, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SYSCOMMAND: Tallo_OnSysCommand(hwnd, s, wParam, lParam); return 0;
    case WM_LBUTTONDOWN: Tallo_OnLButtonDown(hwnd, s); return 0;
    case WM_LBUTTONDBLCLK: SetCaption(hwnd, s, s.settings.hideCaption); return 0;
    case WM_RBUTTONDOWN: DestroyWindow(hwnd); return 0;
    case WM_ENDSESSION:
        if (wParam) WriteSettings(hwnd, s);
        return 0;
    case UM_CAPTION_ON_RESTORE: Tallo_OnCaptionOnRestore(hwnd, s); return 0;
    case WM_DESTROY: Tallo_OnDestroy(hwnd, s); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

MeterSettings ReadMeterSettings(const char* iniFile) {
    MeterSettings s;
    char text[128];
    GetPrivateProfileStringA(kTalloSection, "pos", kDefaultPosText, text, sizeof text, iniFile);
    // A place that no screen shows any more (a screen since removed, a hand-edited
    // file) would start the meter where it can never be seen: the default instead.
    const WindowPos& p = s.pos;
    if (!ParsePos(text, &s.pos) || !OnSomeScreen(RECT{p.left, p.top, p.left + p.width, p.top + p.height}))
        s.pos = kDefaultPos;
    s.hideCaption = GetPrivateProfileIntA(kTalloSection, "hidecaption", 0, iniFile) == 1;
    s.onTop = GetPrivateProfileIntA(kTalloSection, "ontop", 0, iniFile) == 1;
    return s;
}

bool RegisterTalloClass(HINSTANCE instance) {
    WindowClassSpec spec;
    spec.name = kTalloClass;
    spec.proc = TALLOPROC;
    spec.icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_TALLO));
    spec.background = nullptr;  // the window paints its own face
    return RegisterWindowClass(instance, spec);
}

HWND CreateMeter(HINSTANCE instance, const MeterOptions& options) {
    const WindowPos& p = options.settings.pos;
    HWND hwnd = CreateWindowExA(0, kTalloClass, kTalloCaption, WS_OVERLAPPEDWINDOW, p.left, p.top, p.width, p.height,
                                nullptr, nullptr, instance, const_cast<MeterOptions*>(&options));
    if (hwnd && options.settings.onTop) SetOnTop(hwnd, *WindowStateOf<MeterState>(hwnd), true);
    return hwnd;
}

extern "C" LRESULT CALLBACK TALLOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<MeterState, Tallo_Dispatch>(hwnd, msg, wParam, lParam);
}
