/*
 * Runs the launcher's button windows: messages go through ZINDLEBUTTONPROC to Button_Dispatch,
 * which receives the window's ButtonState and hands the work to a handler. A button is made in two
 * steps: creation may parse a command line into the request's PendingButton, and FinishButton then
 * gives the window its icon, record, size and place. Drag, click and Shift state sit in one
 * interaction shared by the buttons, while g_zindle also holds the button list and the active
 * button. Moves and resizes pass through Button_OnWindowPosChanging, where HoldPosition settles
 * the place.
 */
#include "button_window.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "app_plumbing.h"
#include "arguments.h"
#include "button_paint.h"
#include "launch.h"
#include "options_dialog.h"
#include "suite.h"
#include "window_plumbing.h"
#include "zindle_ids.h"
#include "zindle_program.h"

namespace {

// The record pointer lives in the window's extra bytes, at offset 0.
constexpr int kStateSlot = 0;

// The platform's flags for the position rules, as the rules know them.
static_assert(kPosNoSize == SWP_NOSIZE && kPosNoZOrder == SWP_NOZORDER && kPosNoActivate == SWP_NOACTIVATE);
// Flags the system adds on its own way; the rules judge what was asked for.
constexpr UINT kSystemPosFlags = 0x0800 /* SWP_NOCLIENTSIZE */ | 0x1000 /* SWP_NOCLIENTMOVE */ | 0x8000;

Interaction& Ui() { return g_zindle.interaction; }

// The right and bottom edges of a window rectangle are exclusive, so the plain differences are the
// size; a failed call leaves 0 by 0.
ButtonSize CurrentSize(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// --- Creation and destruction ------------------------------------------------------

LRESULT Button_OnCreate(HWND hwnd, const CREATESTRUCTA& cs) {
    // Without these styles the client area can start at the window's own corner, which the drag
    // offset and the frame painting count from.
    SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) & ~(WS_BORDER | WS_DLGFRAME));
    auto* request = static_cast<AddButtonRequest*>(cs.lpCreateParams);
    if (request && request->args && !request->args->empty()) {
        if (!TakeCommandLine(*request->args, request->pending, g_zindle.mainWindow)) {
            MessageBoxA(g_zindle.mainWindow, "Error: processing args", "Error", MB_OK);
            // The flag tells the maker that the user has seen a message; returning -1 then makes
            // the system destroy the window, and its creation call returns null.
            request->refusedWithMessage = true;
            return -1;
        }
    }
    DragAcceptFiles(hwnd, TRUE);
    return 0;
}

void Button_OnDestroy(HWND hwnd) {
    DragAcceptFiles(hwnd, FALSE);
    if (g_zindle.activeButton == hwnd) g_zindle.activeButton = nullptr;
    auto& list = g_zindle.buttons;
    const auto at = std::find(list.begin(), list.end(), hwnd);
    if (at == list.end()) return;  // refused during its creation: never listed
    list.erase(at);
    // Sent only after the erase, so the main window finds the list already empty.
    if (list.empty()) SendMessageA(g_zindle.mainWindow, UM_NOBUTTONS, 0, 0);
}

// --- Painting and activation --------------------------------------------------------

void Button_OnPaint(ButtonState& s, HWND hwnd) {
    Ui().highlighted = hwnd == g_zindle.activeButton;
    // The derived caption is stored, not just drawn, so later readers of the record get the same
    // text.
    if (s.record.caption().empty()) s.record.setCaption(ShownCaption("", s.record.launch()));
    PaintGuard paint(hwnd);
    ButtonLook look;
    look.size = CurrentSize(hwnd);
    look.small = s.record.small;
    look.pressed = Ui().highlighted || Ui().dragging;
    look.hot = s.record.hot;
    look.icon = s.icon.get();
    look.iconWidth = g_zindle.iconWidth;
    look.iconHeight = g_zindle.iconHeight;
    look.caption = s.record.caption();
    PaintButton(paint.dc(), look);
}

// Activation raises the frames of the other buttons at once and repaints this one in full, which
// draws it pressed because activeButton is set first. Losing activation redraws only the frame and
// leaves activeButton as it is.
void Button_OnActivate(HWND hwnd, bool active) {
    if (active) {
        g_zindle.activeButton = hwnd;
        Ui().highlighted = true;
        for (HWND other : g_zindle.buttons)
            if (other != hwnd) RedrawButtonFrame(other, false);
        InvalidateRect(hwnd, nullptr, TRUE);
    } else {
        Ui().highlighted = false;
        RedrawButtonFrame(hwnd, false);
    }
}

// --- Mouse --------------------------------------------------------------------------

void StartDrag(HWND hwnd, LPARAM at) {
    // The offset is where inside the button it was grabbed. The GET_ macros keep the sign of the
    // coordinates, which can be negative while the mouse is captured.
    Ui().dragOffset = POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    Ui().dragging = true;
    // Capture keeps the moves coming when the cursor leaves the button, which happens easily as
    // the button follows in grid steps.
    SetCapture(hwnd);
}

void EndDrag() {
    Ui().dragging = false;
    ReleaseCapture();
}

void Button_OnLButtonDown(HWND hwnd, WPARAM keys, LPARAM at) {
    if (keys & MK_CONTROL) StartDrag(hwnd, at);
    Ui().clickarmed = true;
}

void Button_OnMButtonDown(HWND hwnd, LPARAM at) {
    StartDrag(hwnd, at);
    Ui().clickarmed = true;
}

void Button_OnMouseMove(HWND hwnd) {
    if (!Ui().dragging) return;
    // Screen coordinates are needed, as client ones shift with the moving button. Grabbed at (10,
    // 12) with the cursor now at (210, 112), the button asks for (200, 100), and a 64 by 64 button
    // is held to (192, 96).
    POINT cursor{};
    GetCursorPos(&cursor);
    // Exactly "no size": the grid rule applies.
    SetWindowPos(hwnd, HWND_TOP, cursor.x - Ui().dragOffset.x, cursor.y - Ui().dragOffset.y, 0, 0, SWP_NOSIZE);
}

// A release that ends a drag does not launch. In single-click mode a double click launches once:
// the first release launches and disarms, the second press arrives as WM_LBUTTONDBLCLK and does
// not arm, so the second release only arms again.
void Button_OnLButtonUp(HWND hwnd) {
    if (Ui().dragging) {
        EndDrag();
        return;
    }
    if (!g_zindle.options.singleclick) return;
    if (Ui().clickarmed) {
        Ui().clickarmed = false;
        LaunchButton(hwnd);
    } else {
        Ui().clickarmed = true;
    }
}

void Button_OnMButtonUp() {
    if (Ui().dragging) EndDrag();
}

void Button_OnLButtonDblClk(HWND hwnd) {
    if (!g_zindle.options.singleclick) LaunchButton(hwnd);
}

void Button_OnRButtonUp(HWND hwnd) {
    if (Ui().dragging) return;
    const int result = OpenOptionsDialog(hwnd);
    // What the dialog's own loop handled may have closed the button meanwhile.
    const ButtonState* s = ButtonStateOf(hwnd);
    if (!s) return;
    if (result == 1) {
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    // The dialog may have changed `small`, so the size is set again. SWP_NOMOVE stays in the
    // flags, so the zeros given as position are not used.
    const ButtonSize size = SizeFor(s->record.small);
    SetWindowPos(hwnd, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
    if (result == 2) LaunchButton(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// --- Position and keyboard ------------------------------------------------------------

void Button_OnWindowPosChanging(HWND hwnd, WINDOWPOS& pos) {
    RECT now{};
    GetWindowRect(hwnd, &now);
    // With SWP_NOSIZE the cx and cy fields carry no new size, so the window's present one is used;
    // otherwise the limits must fit the size about to be set.
    const ButtonSize size = (pos.flags & SWP_NOSIZE) ? CurrentSize(hwnd) : ButtonSize{pos.cx, pos.cy};
    const ButtonPoint held =
        HoldPosition({pos.x, pos.y}, pos.flags & ~kSystemPosFlags, {now.left, now.top}, size, g_zindle.screen);
    pos.x = held.x;
    pos.y = held.y;
}

// Shift is tracked in the shared state, so it still counts after the focus has moved to another
// button. Tab acts on its release, and a held Tab therefore moves one button, not many.
void Button_OnKey(HWND hwnd, WPARAM key, bool down) {
    if (key == VK_SHIFT) {
        Ui().shiftdown = down;
        return;
    }
    if (key != VK_TAB || down) return;
    const auto& list = g_zindle.buttons;
    const auto at = std::find(list.begin(), list.end(), hwnd);
    if (at == list.end()) return;
    const size_t next = NextButtonIndex(static_cast<size_t>(at - list.begin()), list.size(), Ui().shiftdown);
    SetFocus(list[next]);
}

// --- Suite message ---------------------------------------------------------------------

LRESULT Button_OnDropHint(const ButtonState& s, LPARAM token) {
    SharedView block(token);
    if (!block.ok()) return 0;
    // One character more than the block keeps a zero at the end for strlen, which then cuts the
    // padding off the name.
    std::string name(block.size() + 1, '\0');
    block.readText(name.data(), name.size());
    name.resize(strlen(name.c_str()));
    block.writeText(DropHintText(name, s.record.hot, s.record.launch()).c_str());
    return 0;
}

LRESULT Button_OnSuite(ButtonState& s, HWND hwnd, WPARAM code, LPARAM lParam) {
    switch (code) {
    case UMC_PING: return 1;
    case UMC_SET_TARGET: return DropOnButton(hwnd, lParam);
    case UMC_DROP_HINT: return Button_OnDropHint(s, lParam);
    case UMC_APP_TYPE: return APP_ZINDLE_BUTTON;
    case UMC_SET_SINGLECLICK: g_zindle.options.singleclick = LOWORD(lParam) != 0; return 0;
    default: return 0;
    }
}

LRESULT Button_Dispatch(ButtonState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The test for 0 matters: an unregistered suite message would otherwise match WM_NULL.
    if (msg == g_suiteMessage && g_suiteMessage != 0) return Button_OnSuite(s, hwnd, wParam, lParam);
    switch (msg) {
    case WM_CREATE: return Button_OnCreate(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY: Button_OnDestroy(hwnd); return 0;
    case WM_PAINT: Button_OnPaint(s, hwnd); return 0;
    case WM_ACTIVATE:
        Button_OnActivate(hwnd, LOWORD(wParam) != WA_INACTIVE);
        break;  // the default gives the button the keyboard focus
    case WM_LBUTTONDOWN: Button_OnLButtonDown(hwnd, wParam, lParam); return 0;
    case WM_MBUTTONDOWN: Button_OnMButtonDown(hwnd, lParam); return 0;
    case WM_MOUSEMOVE: Button_OnMouseMove(hwnd); return 0;
    case WM_LBUTTONUP: Button_OnLButtonUp(hwnd); return 0;
    case WM_MBUTTONUP: Button_OnMButtonUp(); return 0;
    case WM_LBUTTONDBLCLK: Button_OnLButtonDblClk(hwnd); return 0;
    case WM_RBUTTONUP: Button_OnRButtonUp(hwnd); return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. Losing it to another window must end the drag,
        // or the button would go on following the cursor with no release to stop it.
        if (reinterpret_cast<HWND>(lParam) != hwnd) Ui().dragging = false;
        return 0;
    case WM_WINDOWPOSCHANGING: Button_OnWindowPosChanging(hwnd, *reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_KEYDOWN: Button_OnKey(hwnd, wParam, true); return 0;
    case WM_KEYUP: Button_OnKey(hwnd, wParam, false); return 0;
    case WM_DROPFILES: DropFilesOnButton(hwnd, reinterpret_cast<HDROP>(wParam)); return 0;
    case UM_LAUNCH: LaunchButton(hwnd); return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK ZINDLEBUTTONPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<ButtonState, Button_Dispatch, kStateSlot>(hwnd, msg, wParam, lParam);
}

bool RegisterButtonClass(HINSTANCE instance) {
    WindowClassSpec spec;
    spec.name = kButtonClass;
    spec.proc = ZINDLEBUTTONPROC;
    // Without this style the system sends no WM_LBUTTONDBLCLK, which launches in double-click mode
    // and keeps a double click from launching twice in single-click mode.
    spec.style = CS_DBLCLKS;
    spec.extraBytes = sizeof(ButtonState*);
    // The class brush fills the face that PaintButton expects to find; a stock brush needs no
    // deleting.
    spec.background = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    return RegisterWindowClass(instance, spec);
}

// Class names are compared without regard to case, as the system does. The process is checked too,
// because the stored pointer means something only in the process that made it.
ButtonState* ButtonStateOf(HWND button) {
    char cls[32];
    if (!button || !GetClassNameA(button, cls, sizeof cls) || lstrcmpiA(cls, kButtonClass) != 0) return nullptr;
    DWORD pid = 0;
    GetWindowThreadProcessId(button, &pid);
    if (pid != GetCurrentProcessId()) return nullptr;
    return WindowStateOf<ButtonState, kStateSlot>(button);
}

const ButtonRecord* ButtonRecordOf(HWND button) {
    const ButtonState* s = ButtonStateOf(button);
    return s ? &s->record : nullptr;
}

ButtonSize SizeFor(bool small) { return small ? g_zindle.small : g_zindle.large; }

// Draws outside WM_PAINT without touching the icon or caption. A handle that is no longer one of
// our buttons is ignored.
void RedrawButtonFrame(HWND button, bool pressed) {
    const ButtonState* s = ButtonStateOf(button);
    if (!s) return;
    WindowDC dc(button);
    PaintButtonFrame(dc, CurrentSize(button), s->record.small, pressed);
}

HICON ExtractOwnIcon(const std::string& file, int index) {
    if (file.empty()) return nullptr;
    HICON icon = ExtractIconA(g_zindle.instance, file.c_str(), static_cast<UINT>(index));
    // 1 is the answer for "not a file with icons", not a handle.
    return reinterpret_cast<UINT_PTR>(icon) < 2 ? nullptr : icon;
}

HICON DefaultButtonIcon() {
    // Without LR_SHARED the handle belongs to the caller, so the button's IconGuard can own it
    // like an extracted icon.
    return static_cast<HICON>(LoadImageA(g_zindle.instance, MAKEINTRESOURCEA(IDI_ZINDLE_BUTTON), IMAGE_ICON,
                                         g_zindle.iconWidth, g_zindle.iconHeight, 0));
}

// Tries the wanted icon, then the file's first one, then the default. This must come before
// FillRecord, because the fallback changes what the record should name.
void FinishButton(HWND button, PendingButton& pending) {
    ButtonState* s = ButtonStateOf(button);
    if (!s) return;
    HICON icon = ExtractOwnIcon(pending.iconfile, pending.iconindex);
    if (!icon) icon = ExtractOwnIcon(pending.iconfile, 0);
    if (!icon) {
        pending.iconfile.clear();
        pending.iconindex = 0;
        icon = DefaultButtonIcon();
    }
    s->icon.reset(icon);
    FillRecord(s->record, pending);
    const ButtonSize size = SizeFor(s->record.small);
    // Flags of 0 miss the grid rule in HoldPosition, so a restored place is not snapped, but it is
    // still brought onto the screen.
    SetWindowPos(button, HWND_TOP, pending.x, pending.y, size.width, size.height, 0);
    ShowWindow(button, SW_SHOW);
}
