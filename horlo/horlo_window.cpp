#include "horlo_window.h"

#include <windowsx.h>

#include <ctime>
#include <string>

#include "app_plumbing.h"
#include "ctl3d.h"
#include "face_layout.h"
#include "face_paint.h"
#include "horlo_ids.h"
#include "horlo_settings.h"
#include "metric_time.h"
#include "options_dialog.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockPeriodMs = 432;
// Posted when the frame has lost the size of its face; see Horlo_OnWindowPosChanged.
constexpr UINT UM_REFIT = WM_APP + 1;
// Against a window manager that holds a size of its own, the clock gives up
// after this many tries in a second rather than fight it for ever.
constexpr int kRefitsPerSecond = 5;

struct HorloState {
    explicit HorloState(const CREATESTRUCTA&) {}
    ClockOptions options;
    bool minimised = false;
    GdiObject<HFONT> font;
    time_t lastSeen = -1;
    ClockReading reading;
    RECT client{};
    RECT clock{};
    SIZE face{};            // the client size the face needs; the user cannot resize the clock
    DWORD refitsSince = 0;  // tick count at the first refit of the current second
    int refits = 0;         // refits since then
    bool pressed = false;   // left button held on the face
    bool dragging = false;  // moving the captionless window by its face
    POINT grab{};           // where the face was grabbed, client coordinates
    bool inMoveLoop = false;
};

// --- Helpers ------------------------------------------------------------------

void ShowCaption(HWND hwnd, bool show) {
    LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    const LONG_PTR captionBits = WS_CAPTION | WS_MINIMIZEBOX;
    const LONG_PTR wanted = show ? (style | captionBits) : (style & ~captionBits);
    if (wanted == style) return;
    SetWindowLongPtrA(hwnd, GWL_STYLE, wanted);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void PutInBand(HWND hwnd, bool onTop) {
    SetWindowPos(hwnd, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

SIZE MeasureTemplate(HWND hwnd, const HorloState& s) {
    SIZE size{0, 0};
    WindowDC dc(hwnd);
    SelectGuard select(dc, s.font.get());
    const std::string text = SizingTemplate(s.options.heretic);
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// The window size that gives a client area of this size with the current frame.
SIZE WindowSizeFor(HWND hwnd, int clientWidth, int clientHeight) {
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)));
    return {r.right - r.left, r.bottom - r.top};
}

void TakeRectangles(HWND hwnd, HorloState& s) {
    GetClientRect(hwnd, &s.client);
    const Box box = ClockBox({s.client.left, s.client.top, s.client.right, s.client.bottom});
    s.clock = {box.left, box.top, box.right, box.bottom};
}

void MakeFont(HorloState& s) { s.font.reset(CreateFontIndirectA(&s.options.font)); }

// The frame's position, as the settings keep it: the restored place even when minimised.
POINT FramePosition(HWND hwnd) {
    const RECT r = RestoredFrameRect(hwnd);
    return {r.left, r.top};
}

// A saved place that no screen shows any more gives the place Windows chose.
POINT VisiblePosition(POINT saved, SIZE size, POINT fallback) {
    return OnSomeScreen(RECT{saved.x, saved.y, saved.x + size.cx, saved.y + size.cy}) ? saved : fallback;
}

void SaveSettings(HWND hwnd, const HorloState& s) {
    ClockOptions saved = s.options;
    if (s.pressed) saved.heretic = !saved.heretic;  // a held button only borrows the other mode
    SaveOptions(saved, FramePosition(hwnd));
}

// Reads the clock; shows it when the second has changed (or always when forced).
void UpdateTime(HWND hwnd, HorloState& s, bool force) {
    const time_t now = time(nullptr);
    if (now == s.lastSeen && !force) return;
    s.lastSeen = now;
    tm local{};
    if (localtime_s(&local, &now) != 0) return;
    s.reading = ClockReadingAt(local.tm_hour, local.tm_min, local.tm_sec);
    if (s.minimised) {
        SetWindowTextA(hwnd, MinimisedTitle(s.reading.metric).c_str());
    } else {
        InvalidateRect(hwnd, &s.clock, FALSE);
        UpdateWindow(hwnd);
    }
}

void InvertMode(HWND hwnd, HorloState& s) {
    s.options.heretic = !s.options.heretic;
    SetWindowTextA(hwnd, CaptionFor(s.options.heretic));
    InvalidateRect(hwnd, &s.clock, FALSE);
}

// Ends a press: the drag stops and the former mode comes back.
void EndPress(HWND hwnd, HorloState& s) {
    if (!s.pressed) return;
    s.pressed = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (s.dragging) {
        s.dragging = false;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    InvertMode(hwnd, s);
}

// Shows or hides the caption as the options ask; the frame size that then fits the face.
SIZE CaptionAndFrame(HWND hwnd, HorloState& s) {
    ShowCaption(hwnd, s.options.showCaption);
    const SIZE text = MeasureTemplate(hwnd, s);
    s.face = {text.cx, text.cy + 10};
    return WindowSizeFor(hwnd, s.face.cx, s.face.cy);
}

// Caption and size for the current options and font; the frame keeps its place
// (asked for again, as the window manager moves it while the caption changes).
void Reframe(HWND hwnd, HorloState& s) {
    RECT was{};
    GetWindowRect(hwnd, &was);
    const SIZE frame = CaptionAndFrame(hwnd, s);
    SetWindowPos(hwnd, nullptr, was.left, was.top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    TakeRectangles(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A minimised clock takes the new frame as its restored one, so that it comes
// back whole. Resized after the restore instead, it would race the window
// manager's own restore, which can put the former size back.
void ReframeMinimised(HWND hwnd, HorloState& s) {
    const SIZE frame = CaptionAndFrame(hwnd, s);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(hwnd, &placement)) return;
    placement.rcNormalPosition.right = placement.rcNormalPosition.left + frame.cx;
    placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + frame.cy;
    placement.showCmd = SW_SHOWMINNOACTIVE;
    SetWindowPlacement(hwnd, &placement);
}

// Puts the options into effect after the options dialog's "Ok".
void ApplyOptions(HWND hwnd, HorloState& s) {
    PutInBand(hwnd, s.options.onTop);
    SetWindowTextA(hwnd, CaptionFor(s.options.heretic));
    MakeFont(s);
    if (IsIconic(hwnd))
        ReframeMinimised(hwnd, s);
    else
        Reframe(hwnd, s);
}

void OpenOptions(HWND hwnd, HorloState& s) {
    EndPress(hwnd, s);
    if (RunOptionsDialog(hwnd, &s.options) != 0)
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
    else
        ApplyOptions(hwnd, s);
}

// --- Message handlers -----------------------------------------------------------

LRESULT Horlo_OnCreate(HWND hwnd, HorloState& s) {
    if (HMENU menu = GetSystemMenu(hwnd, FALSE)) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, IDM_ABOUT_HORLO, "About Horlo...");
    }
    SetTimer(hwnd, kClockTimer, kClockPeriodMs, nullptr);

    RECT created{};
    GetWindowRect(hwnd, &created);
    const POINT createdAt{created.left, created.top};
    POINT position = createdAt;
    s.options = LoadOptions(&position);
    ShowCaption(hwnd, s.options.showCaption);
    SetWindowTextA(hwnd, CaptionFor(s.options.heretic));
    MakeFont(s);

    const SIZE text = MeasureTemplate(hwnd, s);
    s.face = {text.cx + 5, text.cy + 10};
    const SIZE frame = WindowSizeFor(hwnd, s.face.cx, s.face.cy);
    position = VisiblePosition(position, frame, createdAt);
    SetWindowPos(hwnd, s.options.onTop ? HWND_TOPMOST : HWND_NOTOPMOST, position.x, position.y, frame.cx, frame.cy,
                 SWP_NOACTIVATE);
    TakeRectangles(hwnd, s);
    UpdateTime(hwnd, s, true);
    return 0;
}

void Horlo_OnPaint(HWND hwnd, const HorloState& s) {
    PaintGuard paint(hwnd);
    // A timer update covers only the digits; anything reaching the left edge is a full repaint.
    if (paint.ps().rcPaint.left <= s.client.left) PaintClockFrame(paint.dc(), s.client);
    PaintClockFace(paint.dc(), s.clock, s.font.get(), s.options.colour, FaceText(s.reading, s.options.heretic));
}

void Horlo_OnLButtonDown(HWND hwnd, HorloState& s, POINT at) {
    if (s.pressed) return;
    s.pressed = true;
    // Captured in either case, so the release that restores the mode comes here.
    SetCapture(hwnd);
    if (!s.options.showCaption) {
        s.dragging = true;
        s.grab = at;
    }
    InvertMode(hwnd, s);
}

void Horlo_OnMouseMove(HWND hwnd, const HorloState& s) {
    if (!s.dragging) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int x = cursor.x - s.grab.x - (origin.x - frame.left);
    const int y = cursor.y - s.grab.y - (origin.y - frame.top);
    if (x != frame.left || y != frame.top) SetWindowPos(hwnd, HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
}

void Horlo_OnLButtonUp(HWND hwnd, HorloState& s) { EndPress(hwnd, s); }

void Horlo_OnSize(HWND hwnd, HorloState& s, WPARAM kind) {
    if (kind == SIZE_MINIMIZED) {
        s.minimised = true;
        UpdateTime(hwnd, s, true);
        return;
    }
    if (s.minimised && kind == SIZE_RESTORED) {
        s.minimised = false;
        SetWindowTextA(hwnd, CaptionFor(s.options.heretic));
    }
    TakeRectangles(hwnd, s);
}

// Moves that other programs ask for with no size change, no z-order change and
// no activation keep the window in place. The user's own moves go through: the
// drag, the caption, and a window manager's move, which carries the same flags
// but comes from this thread.
void Horlo_OnWindowPosChanging(const HorloState& s, WINDOWPOS* pos) {
    const UINT guarded = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if ((pos->flags & guarded) == guarded && !s.inMoveLoop && InSendMessage()) pos->flags |= SWP_NOMOVE;
}

// A window manager that is slow to take a change of frame can answer an older
// request last and put the former size back, as openbox does when the caption
// goes. The size it reports comes in while the driver handles its event, where
// a correction would not reach the screen, so the clock asks again afterwards.
void Horlo_OnWindowPosChanged(HWND hwnd, const HorloState& s, const WINDOWPOS* pos) {
    if ((pos->flags & SWP_NOSIZE) || IsIconic(hwnd) || s.face.cx == 0) return;
    const SIZE wanted = WindowSizeFor(hwnd, s.face.cx, s.face.cy);
    if (pos->cx != wanted.cx || pos->cy != wanted.cy) PostMessageA(hwnd, UM_REFIT, 0, 0);
}

bool MayRefit(HorloState& s) {
    const DWORD now = GetTickCount();
    if (now - s.refitsSince > 1000) {
        s.refitsSince = now;
        s.refits = 0;
    }
    return ++s.refits <= kRefitsPerSecond;
}

void Horlo_OnRefit(HWND hwnd, HorloState& s) {
    if (IsIconic(hwnd)) return;
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    const SIZE wanted = WindowSizeFor(hwnd, s.face.cx, s.face.cy);
    if (frame.right - frame.left == wanted.cx && frame.bottom - frame.top == wanted.cy) return;
    if (!MayRefit(s)) return;
    SetWindowPos(hwnd, nullptr, 0, 0, wanted.cx, wanted.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Horlo_OnClose(HWND hwnd, const HorloState& s) {
    SaveSettings(hwnd, s);
    DestroyWindow(hwnd);
}

void Horlo_OnDestroy(HWND hwnd, HorloState& s) {
    s.font.reset();
    KillTimer(hwnd, kClockTimer);
    PostQuitMessage(0);
}

LRESULT Horlo_Dispatch(HorloState& s, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return Horlo_OnCreate(hwnd, s);
    case WM_TIMER:
        if (wParam == kClockTimer) UpdateTime(hwnd, s, false);
        return 0;
    case WM_PAINT: Horlo_OnPaint(hwnd, s); return 0;
    case WM_LBUTTONDOWN: Horlo_OnLButtonDown(hwnd, s, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_MOUSEMOVE: Horlo_OnMouseMove(hwnd, s); return 0;
    case WM_LBUTTONUP: Horlo_OnLButtonUp(hwnd, s); return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd) EndPress(hwnd, s);
        return 0;
    case WM_RBUTTONDOWN: OpenOptions(hwnd, s); return 0;
    case WM_SYSCOMMAND:
        if (wParam == IDM_ABOUT_HORLO) {
            OpenOptions(hwnd, s);
            return 0;
        }
        break;
    case WM_SIZE: Horlo_OnSize(hwnd, s, wParam); return 0;
    case WM_ENTERSIZEMOVE: s.inMoveLoop = true; break;
    case WM_EXITSIZEMOVE: s.inMoveLoop = false; break;
    case WM_WINDOWPOSCHANGING: Horlo_OnWindowPosChanging(s, reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
    case WM_WINDOWPOSCHANGED:
        Horlo_OnWindowPosChanged(hwnd, s, reinterpret_cast<const WINDOWPOS*>(lParam));
        break;  // the default sends WM_SIZE and WM_MOVE
    case UM_REFIT: Horlo_OnRefit(hwnd, s); return 0;
    case WM_CLOSE: Horlo_OnClose(hwnd, s); return 0;
    case WM_QUERYENDSESSION: SaveSettings(hwnd, s); return TRUE;
    case WM_DESTROY: Horlo_OnDestroy(hwnd, s); return 0;
    case WM_SYSCOLORCHANGE: Ctl3dColorChange(); break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK HORLOPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<HorloState, Horlo_Dispatch>(hwnd, message, wParam, lParam);
}

bool RegisterHorloClass(HINSTANCE instance, HICON icon) {
    WindowClassSpec spec;
    spec.name = kHorloClass;
    spec.proc = HORLOPROC;
    spec.style = CS_HREDRAW | CS_VREDRAW;
    spec.icon = icon;
    spec.background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    return RegisterWindowClass(instance, spec);
}

HWND CreateHorloWindow(HINSTANCE instance) {
    // Position and size are settled in WM_CREATE from the settings. Without them the
    // clock starts right of where the meter starts (10, 10, 200 x 125), not under it.
    return CreateWindowExA(0, kHorloClass, "Horlo", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                           kClockFirstPlace.x, kClockFirstPlace.y, 100, 60, nullptr, nullptr, instance, nullptr);
}
