// The button bar: eight picture buttons with their tips, the filter box and
// the path box.
#include "button_bar.h"

#include "wib_text.h"
#include "wib_window.h"
#include "wibs_ids.h"

namespace {

// The two pictures of a button are neighbours in the resources, so a new button needs a pair of
// numbers in a row.
struct BarButton {
    int bitmap;  // raised picture; the pressed one is the next number
    int command;
    const char* tip;
};

// The place in this table is the button's identity: it gives the control id (IDC_BAR_BUTTON_FIRST
// + i), the rectangle and the command sent. Moving a row moves the button on the bar.
constexpr BarButton kButtons[kBarButtons] = {
    {100, CMD_OPEN_ANOTHER, "Open another Wib"}, {102, CMD_PARENT_DIR, "Go to parent directory"},
    {114, CMD_FIND, "Search for files"},         {104, CMD_ICONIZE, "Shut the window!"},
    {106, CMD_SETTINGS, "Set wibs options"},     {108, CMD_DRIVE_BACK, "Cycle drive back"},
    {110, CMD_DRIVE_NEXT, "Cycle drive next"},   {112, CMD_HELP, "Get some help, now"},
};

// Lives as long as the bar's window. The wib is borrowed from the creation parameters, while the
// font is owned here and must outlast the two boxes that draw with it.
struct ButtonBarState {
    explicit ButtonBarState(const CREATESTRUCTA& cs) : wib(static_cast<WibState*>(cs.lpCreateParams)) {}
    WibState* wib;
    HWND buttons[kBarButtons] = {};
    HWND filterEdit = nullptr;
    HWND pathEdit = nullptr;
    GdiObject<HFONT> font;
    bool made = false;  // the buttons and boxes, at the first size
};

void MoveTo(HWND child, const Box& b) { MoveWindow(child, b.left, b.top, b.width(), b.height(), TRUE); }

// A wib starts as its icon form, where the bar is hidden and has no size: its
// buttons and boxes are made when it first gets one, which keeps them out of
// the start-up.
void MakeChildren(ButtonBarState& s, HWND hwnd) {
    // Set before anything is created, so that a failure is not tried again at each later size.
    s.made = true;
    HINSTANCE instance = InstanceOf(hwnd);
    for (int i = 0; i < kBarButtons; ++i)
        s.buttons[i] =
            CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, hwnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_BAR_BUTTON_FIRST + i)), instance, nullptr);
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    s.filterEdit = CreateWindowExA(0, "EDIT", "", editStyle, 0, 0, 0, 0, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FILTER_EDIT)), instance, nullptr);
    s.pathEdit = CreateWindowExA(0, "EDIT", "", editStyle, 0, 0, 0, 0, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PATH_EDIT)), instance, nullptr);
    // The buttons stay usable without the boxes; only the font and the texts are left out.
    if (!s.filterEdit || !s.pathEdit) return;
    // One font serves both boxes. WM_SETFONT does not hand over ownership, so the state keeps it.
    s.font.reset(CreateBarFont(400));
    SendMessageA(s.filterEdit, WM_SETFONT, reinterpret_cast<WPARAM>(s.font.get()), FALSE);
    SendMessageA(s.pathEdit, WM_SETFONT, reinterpret_cast<WPARAM>(s.font.get()), FALSE);
    SetWindowTextA(s.filterEdit, s.wib->filterPattern);
    // The limit holds for typing and pasting only; text set by the program passes it.
    SendMessageA(s.filterEdit, EM_LIMITTEXT, kFilterMax, 0);
    char path[kWibPathMax];
    if (FormatDirText(s.wib->driveLetter, s.wib->curDir, path, sizeof path)) LowerName(path);  // as the wib writes it
    SetWindowTextA(s.pathEdit, path);
    // One more than a path may hold, so that an over-long path is refused, never cut.
    SendMessageA(s.pathEdit, EM_LIMITTEXT, kWibPathMax, 0);
}

// The children are created with no size, so the moves below must follow their creation. While the
// bar has no width the handles are null and MoveWindow just fails.
void ButtonBar_OnSize(ButtonBarState& s, HWND hwnd, int cx) {
    if (!s.made && cx > 0) MakeChildren(s, hwnd);
    for (int i = 0; i < kBarButtons; ++i) MoveTo(s.buttons[i], BarButtonRect(i));
    MoveTo(s.filterEdit, FilterBoxRect());
    MoveTo(s.pathEdit, PathBoxRect(cx));
}

void DrawBarButton(const DRAWITEMSTRUCT& item, const BarButton& button, bool raised) {
    HINSTANCE instance = InstanceOf(item.hwndItem);
    // The picture is loaded for each drawing and freed at the end: the search button draws 114
    // when raised and 115 when pressed.
    GdiObject<HBITMAP> picture(LoadBitmapA(instance, MAKEINTRESOURCEA(button.bitmap + (raised ? 0 : 1))));
    if (!picture) return;
    MemoryDC mem(item.hDC);
    // Declared last so that it goes first: the old bitmap is back in the memory DC before the DC
    // and the picture are deleted.
    SelectGuard use(mem, picture);
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left + 1,
           item.rcItem.bottom - item.rcItem.top + 1, mem, 0, 0, SRCCOPY);
}

LRESULT ButtonBar_OnDrawItem(const ButtonBarState& s, HWND hwnd, WPARAM wParam, const DRAWITEMSTRUCT& item) {
    // An id below the first button turns negative here, so one range check catches foreign
    // controls on both sides.
    const int i = static_cast<int>(item.CtlID) - IDC_BAR_BUTTON_FIRST;
    if (i < 0 || i >= kBarButtons) return DefWindowProcA(hwnd, WM_DRAWITEM, wParam, reinterpret_cast<LPARAM>(&item));
    if (item.itemAction == ODA_DRAWENTIRE) {
        DrawBarButton(item, kButtons[i], !(item.itemState & ODS_SELECTED));
        return 1;
    }
    // A press shows the button's tip in the info bar, and the release wipes it. The release also
    // gives the focus back to the main window, so that keys reach the wib and not the button.
    if (item.itemAction == ODA_SELECT) {
        const bool pressed = (item.itemState & ODS_SELECTED) != 0;
        DrawBarButton(item, kButtons[i], !pressed);
        SendMessageA(s.wib->infoBarWnd, UM_INFO_TEXT, 0, reinterpret_cast<LPARAM>(pressed ? kButtons[i].tip : ""));
        if (!pressed) SetFocus(s.wib->mainWnd);
        return 0;
    }
    return DefWindowProcA(hwnd, WM_DRAWITEM, wParam, reinterpret_cast<LPARAM>(&item));
}

// Enters the directory the wib is already in, so that the listing is read again with the new
// filter. Nothing is listed when entering fails.
void EnterCurrent(WibState& wib) {
    char dir[kWibPathMax];
    if (FormatDirText(wib.driveLetter, wib.curDir, dir, sizeof dir) && GoToDirectory(wib, dir))
        RefreshListing(wib, true);
}

// Button clicks become the main window's menu commands, so the bar holds no command code of its
// own. The boxes act when they lose the focus, which is also how Enter applies them.
void ButtonBar_OnCommand(ButtonBarState& s, int id, int notification) {
    WibState& wib = *s.wib;
    const int i = id - IDC_BAR_BUTTON_FIRST;
    if (i >= 0 && i < kBarButtons) {
        if (notification == BN_CLICKED) SendMessageA(wib.mainWnd, WM_COMMAND, kButtons[i].command, 0);
        return;
    }
    if (notification != EN_KILLFOCUS) return;
    if (id == IDC_FILTER_EDIT) {
        // Longer than the filter can be, so that a text too long still looks too long after it is
        // read.
        char text[kFilterMax + 6] = "";
        GetWindowTextA(s.filterEdit, text, sizeof text);
        CutAtBlank(text);
        // A pattern longer than the filter holds is refused, never cut: the box shows the filter in use.
        char pattern[sizeof wib.filterPattern];
        if (!CopyText(pattern, text)) {
            SetWindowTextA(s.filterEdit, wib.filterPattern);
            return;
        }
        // The box shows the text as cut at the blank, which is the filter now in force.
        SetWindowTextA(s.filterEdit, pattern);
        CopyText(wib.filterPattern, pattern);
        EnterCurrent(wib);
    } else if (id == IDC_PATH_EDIT) {
        // Room for everything the box accepts: kWibPathMax characters and the end mark. A path one
        // too long thus arrives whole and can be refused.
        char text[kWibPathMax + 1] = "";
        GetWindowTextA(s.pathEdit, text, sizeof text);
        if (GoToDirectory(wib, text)) RefreshListing(wib, true);
    }
}

LRESULT ButtonBar_OnCtlColor(HWND hwnd, HDC dc) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(192, 192, 192));
    // The brush origin is set to the bar's corner on the screen, so that a dithered grey lines up
    // with the bar behind the box.
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    // A stock brush, which nobody has to delete.
    return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
}

LRESULT ButtonBar_Dispatch(ButtonBarState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!s.wib) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SIZE: ButtonBar_OnSize(s, hwnd, LOWORD(lParam)); return 0;
    case WM_DRAWITEM: return ButtonBar_OnDrawItem(s, hwnd, wParam, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND: ButtonBar_OnCommand(s, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CTLCOLORMSGBOX: return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
    case WM_CTLCOLOREDIT: return ButtonBar_OnCtlColor(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORBTN: return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void SetPathBoxText(HWND buttonBar, const char* text) {
    // Before the bar has its first size there is no path box and the call does nothing.
    // MakeChildren later writes the current path itself.
    if (buttonBar) SetDlgItemTextA(buttonBar, IDC_PATH_EDIT, text);
}

// Meant for the message loop, before the key is dispatched: true says the key is used up.
bool EnterInBarBox(const WibState& wib, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN || !msg.hwnd || !wib.buttonBarWnd) return false;
    if (GetParent(msg.hwnd) != wib.buttonBarWnd) return false;
    const int id = GetDlgCtrlID(msg.hwnd);
    if (id != IDC_FILTER_EDIT && id != IDC_PATH_EDIT) return false;
    // The focus change is carried out within this call, so the new filter or path has been dealt
    // with before it returns.
    SetFocus(wib.mainWnd);  // the box's EN_KILLFOCUS takes its text
    return true;
}

LRESULT CALLBACK BUTTONBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<ButtonBarState, ButtonBar_Dispatch>(hwnd, msg, wParam, lParam);
}
