// The main window: its two forms (the 36 x 24 icon form and the open form),
// entering directories, the listing, the layout and the suite answers.
#include "wib_window.h"

#include <shellapi.h>
#include <windowsx.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app_plumbing.h"
#include "button_bar.h"
#include "commands.h"
#include "ctl3d.h"
#include "file_list.h"
#include "file_routines.h"
#include "format.h"
#include "info_bar.h"
#include "operation_steps.h"
#include "suite.h"
#include "wib_text.h"
#include "wibs_ids.h"

namespace {

constexpr DWORD kOpenFrame = WS_OVERLAPPEDWINDOW;
// Every style bit the open frame adds is in this mask, so clearing it undoes what Wib_Open sets
// with kOpenFrame.
constexpr DWORD kIconFrameOff = WS_CAPTION | WS_BORDER | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr COLORREF kLightGray = RGB(192, 192, 192);
// Placing a new wib: no button is down yet, so a capture held while another program
// has the foreground does not bring the pointer's moves; the form also follows the
// cursor's position on this timer.
constexpr UINT_PTR kFollowTimer = 1;
constexpr UINT kFollowMs = 25;

// When the resource cannot be loaded, width and height keep their values, 0 for a new BitmapInfo.
void LoadBitmapInfo(HINSTANCE instance, const char* name, BitmapInfo& out) {
    out.bitmap.reset(LoadBitmapA(instance, name));
    BITMAP bm{};
    if (out.bitmap && GetObjectA(out.bitmap, sizeof bm, &bm)) {
        out.width = bm.bmWidth;
        out.height = bm.bmHeight;
    }
}

// Highest drive letter present, as a count of drives from A.
int LogicalDriveCount() {
    // Gaps count too: with A, C and D present the mask is binary 1101 and the result is 4, not 3.
    DWORD mask = GetLogicalDrives();
    int count = 0;
    for (int i = 0; i < 26; ++i)
        if (mask & (1u << i)) count = i + 1;
    return count;
}

// The association lookup of the listing's colours.
bool OpensWithProgram(const char* name) {
    ErrorModeGuard quiet;
    // FindExecutable reports success with a value above 32. No directory is passed, so a bare name
    // is looked for in the process's current directory, which GoToDirectory sets.
    char program[MAX_PATH] = "";
    return reinterpret_cast<INT_PTR>(FindExecutableA(name, nullptr, program)) > 32;
}

// The wib keeps its directory in upper case and shows it in lower case. A path that does not fit
// leaves the box as it is.
void WritePathBox(const WibState& wib) {
    char text[kWibPathMax];
    if (!FormatDirText(wib.driveLetter, wib.curDir, text, sizeof text)) return;
    LowerName(text);
    SetPathBoxText(wib.buttonBarWnd, text);
}

void ShowChildren(const WibState& wib, int show) {
    ShowWindow(wib.buttonBarWnd, show);
    ShowWindow(wib.fileListWnd, show);
    ShowWindow(wib.infoBarWnd, show);
}

// Sets only height, weight and face; the other LOGFONTA fields stay zero from Wib_OnCreate until a
// whole font is taken over.
void SettingsToFont(WibState& wib) {
    wib.listFont.lfHeight = wib.settings.fontHeight;
    wib.listFont.lfWeight = wib.settings.fontWeight;
    CopyText(wib.listFont.lfFaceName, wib.settings.fontName);  // a face name the settings kept always fits
}

// --- Window messages ----------------------------------------------------------

HWND CreateChild(HWND parent, const char* cls, DWORD style, int id, WibState* wib) {
    // Created with no size: Wib_OnSize gives the bars and the list their places when the wib
    // opens. For a child window the menu argument carries the control's id.
    return CreateWindowExA(0, cls, "", WS_CHILD | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), InstanceOf(parent), wib);
}

// Builds the wib in its icon form. The pictures are loaded before CreateListFont because the cell
// size is worked out from the file picture, and the settings are read before the font is taken
// from them.
LRESULT Wib_OnCreate(WibState& wib) {
    HWND hwnd = wib.mainWnd;
    HINSTANCE instance = InstanceOf(hwnd);
    wib.iconic = wib.iconActive = true;
    LoadBitmapInfo(instance, "file", wib.fileBmp);
    LoadBitmapInfo(instance, "filedn", wib.fileDnBmp);
    LoadBitmapInfo(instance, "folder", wib.folderBmp);
    LoadBitmapInfo(instance, "folderdn", wib.folderDnBmp);

    wib.listFont = LOGFONTA{};
    ReadSettings(wib.settings);
    SettingsToFont(wib);
    CreateListFont(wib);

    wib.prevDir[0] = '\0';
    wib.driveCount = LogicalDriveCount();
    wib.fileListWnd = CreateChild(
        hwnd, kFileListClass, WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL | WS_HSCROLL, IDC_FILE_LIST, &wib);
    wib.renameEdit = CreateChild(hwnd, "EDIT", ES_LOWERCASE | ES_AUTOHSCROLL, IDC_RENAME_EDIT, &wib);
    wib.infoBarWnd = CreateChild(hwnd, kInfoBarClass, WS_VISIBLE, IDC_INFO_BAR, &wib);
    wib.buttonBarWnd = CreateChild(hwnd, kButtonBarClass, WS_VISIBLE, IDC_BUTTON_BAR, &wib);
    // Returning -1 from WM_CREATE makes the window's creation fail, so a wib does not run with a
    // child missing.
    if (!wib.fileListWnd || !wib.renameEdit || !wib.infoBarWnd || !wib.buttonBarWnd) return -1;
    // Leaves room for the terminator in the buffer Wib_CommitRename reads the text into.
    SendMessageA(wib.renameEdit, EM_LIMITTEXT, kEntryNameMax - 1, 0);
    HideRenameBox(wib);

    SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(kIconFrameOff));
    // The Confirm dialog is made by the first file operation, out of the start-up.
    return 0;
}

void Wib_OnDestroy(WibState& wib) {
    SetWindowLongPtrA(wib.mainWnd, 0, GetWindowLongPtrA(wib.mainWnd, 0) - 1);
    AbandonOperation(wib);  // before the settings are written: "Yes to all" holds for one operation only
    // A font received through Wib_SetFont is only in listFont until now; this puts it into the
    // settings that are written next.
    ListFontToSettings(wib);
    WriteSettings(wib.settings);
    // Detached first, because the system destroys a menu still attached to a dying window.
    // Destroying it here also covers a menu that is not attached, as in the icon form.
    SetMenu(wib.mainWnd, nullptr);
    if (wib.menu) DestroyMenu(wib.menu);
    wib.menu = nullptr;
    wib.lists.FreeEntryLists();
    wib.selection.clear();
    if (wib.confirmDlg) DestroyWindow(wib.confirmDlg);
    wib.confirmDlg = nullptr;
    PostQuitMessage(0);
}

// Lays out the children and remembers the open frame. Sizes of the icon form are ignored, as they
// would replace openRect with 36 x 24; a height of 0 and an openRect width of -1 are ignored too.
void Wib_OnSize(WibState& wib, int cx, int cy) {
    if (wib.iconic || cy == 0 || wib.openRect.width == -1) return;
    UpdateScrollRangeFor(wib, cx, cy);
    RECT r;
    GetWindowRect(wib.mainWnd, &r);
    // Taken from the window in screen coordinates, frame included, since Wib_Open hands it to
    // SetWindowPos; cx and cy cover the client area only.
    wib.openRect = OpenRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    const Box bar = ButtonBarRect(cx), list = FileListRect(cx, cy), info = InfoBarRect(cx, cy);
    MoveWindow(wib.buttonBarWnd, bar.left, bar.top, bar.width(), bar.height(), TRUE);
    if (wib.clickTime == 0) HideRenameBox(wib);
    MoveWindow(wib.fileListWnd, list.left, list.top, list.width(), list.height(), TRUE);
    MoveWindow(wib.infoBarWnd, info.left, info.top, info.width(), info.height(), TRUE);
}

// Turns the open form into the icon form. The listing is dropped with every index that points into
// it, because Wib_Open reads the directory afresh.
void Wib_Iconize(WibState& wib) {
    HWND hwnd = wib.mainWnd;
    wib.lists.FreeEntryLists();
    wib.selection.clear();
    wib.hilite = -1;
    wib.clickIndex = wib.focusIndex = -1;
    // The icon form cannot stay maximized: the wib opens again where it was restored.
    const RECT r = RestoredFrameRect(hwnd);
    wib.openRect = OpenRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    SetMenu(hwnd, nullptr);
    // Set before the window shrinks: from here Wib_OnSize leaves openRect alone and
    // Wib_OnWindowPosChanging keeps the form on the screen.
    wib.iconic = true;
    ShowChildren(wib, SW_HIDE);
    wib.renaming[0] = '\0';  // the listing is gone: nothing is left to rename
    HideRenameBox(wib);
    // Changed while hidden, so that a window manager redecorating the frame
    // cannot put back the old size after the move.
    ShowWindow(hwnd, SW_HIDE);
    SetWindowLongPtrA(hwnd, GWL_STYLE,
                      GetWindowLongPtrA(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(kIconFrameOff | WS_MAXIMIZE));
    SetWindowPos(hwnd, nullptr, wib.iconPos.x, wib.iconPos.y, kIconWidth, kIconHeight, SWP_NOZORDER | SWP_FRAMECHANGED);
    ShowWindow(hwnd, SW_SHOW);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The reverse of Wib_Iconize: saves the icon's place, puts the frame and menu back, then enters
// the directory and lists it.
void Wib_Open(WibState& wib) {
    if (!wib.iconic) return;
    HWND hwnd = wib.mainWnd;
    RECT r;
    GetWindowRect(hwnd, &r);
    wib.iconPos = IconPos{r.left, r.top};
    ShowWindow(hwnd, SW_HIDE);
    SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) | kOpenFrame);
    if (wib.settings.showMenu) AttachMenu(wib, true);
    // Cleared before SetWindowPos, so that the resulting WM_SIZE lays out the children and the
    // icon's position rules no longer apply.
    wib.iconic = false;
    SetWindowPos(hwnd, nullptr, wib.openRect.left, wib.openRect.top, wib.openRect.width, wib.openRect.height,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    ShowWindow(hwnd, SW_SHOW);
    ShowChildren(wib, SW_SHOW);
    InvalidateRect(wib.buttonBarWnd, nullptr, TRUE);

    // A drive without a path enters that drive's current directory. If that fails the previous
    // directory is tried, and if both fail no listing is read.
    const char drive[3] = {wib.driveLetter[0], ':', '\0'};
    if (GoToDirectory(wib, drive) || (wib.prevDir[0] && GoToDirectory(wib, wib.prevDir))) {
        RefreshListing(wib, true);
        InvalidateRect(wib.infoBarWnd, nullptr, FALSE);
    }
}

// Ends both kinds of drag, the one by mouse button and the one that places a new wib; killing a
// timer that was not started does no harm.
void Wib_EndDrag(WibState& wib) {
    KillTimer(wib.mainWnd, kFollowTimer);
    ReleaseCapture();
    wib.iconDragging = false;
    // A coordinate of -1 stands for one not yet set. The icon's place is settled first because the
    // open form's default place is derived from it.
    if (wib.iconPos.x == -1 || wib.iconPos.y == -1) {
        RECT r;
        GetWindowRect(wib.mainWnd, &r);
        wib.iconPos = IconPos{r.left, r.top};
    }
    if (wib.openRect.left == -1) wib.openRect.left = wib.iconPos.x + kOpenOffsetX;
    if (wib.openRect.top == -1) wib.openRect.top = wib.iconPos.y;
    InvalidateRect(wib.mainWnd, nullptr, TRUE);
}

void Wib_BeginDrag(WibState& wib, POINT grab) {
    SetCapture(wib.mainWnd);
    wib.iconDragging = true;
    wib.grab = grab;
    InvalidateRect(wib.mainWnd, nullptr, TRUE);
}

void Wib_OnMouseMove(WibState& wib) {
    if (!wib.iconic || !wib.iconDragging) return;
    POINT p;
    // Asks for the cursor's position instead of using the message's, so WM_MOUSEMOVE and the
    // follow timer can share this code.
    GetCursorPos(&p);
    // The icon form has no frame, so the grab point in client coordinates is also its offset from
    // the window's corner. A cursor at x = 210 with a grab of 10 asks for a corner at 200 before
    // snapping.
    const int x = SnapToGrid(p.x - wib.grab.x, kIconGridX), y = SnapToGrid(p.y - wib.grab.y, kIconGridY);
    RECT r;
    GetWindowRect(wib.mainWnd, &r);
    // The form moves only when the snapped place changes, so small moves within one grid step
    // repaint nothing.
    if (x != r.left || y != r.top) {
        MoveWindow(wib.mainWnd, x, y, kIconWidth, kIconHeight, TRUE);
        GetWindowRect(wib.mainWnd, &r);  // the position rules may have kept it on the screen
    }
    wib.iconPos = IconPos{r.left, r.top};
}

void Wib_OnButtonDown(WibState& wib, POINT client, bool startsDrag) {
    if (wib.iconic && startsDrag && !wib.iconDragging) Wib_BeginDrag(wib, client);
}

void Wib_OnButtonUp(WibState& wib) {
    if (wib.iconic && wib.iconDragging) Wib_EndDrag(wib);
}

void Wib_OnRButtonUp(WibState& wib) {
    if (wib.iconic && !wib.iconDragging) Wib_Open(wib);
}

void Wib_OnLButtonDblClk(WibState& wib) {
    if (!wib.iconic) return;
    // The drag is finished first, so that the capture is released and Wib_Open saves the place
    // where the form was left.
    if (wib.iconDragging) Wib_EndDrag(wib);
    Wib_Open(wib);
}

void Wib_OnWindowPosChanging(const WibState& wib, WINDOWPOS* pos) {
    if (!wib.iconic) return;
    // A request with all three flags only moves the window and does not activate it. Its position
    // is replaced by the present one, so the icon form stays put. MoveWindow, used by the drag,
    // does not set SWP_NOSIZE and gets through.
    constexpr UINT kArranged = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if ((pos->flags & kArranged) == kArranged) {
        RECT r;
        GetWindowRect(wib.mainWnd, &r);
        pos->x = r.left;
        pos->y = r.top;
    }
    // Every other move in the icon form is kept within the screen here, whoever asked for it.
    pos->x = ClampIconX(pos->x, wib.screenWidth);
    pos->y = ClampIconY(pos->y, wib.screenHeight);
}

void Wib_OnPaint(const WibState& wib) {
    // Taken in the open form too, although nothing is drawn: WM_PAINT does not go on to the
    // default handler, so the update must be ended here.
    PaintGuard paint(wib.mainWnd);
    if (wib.iconic)
        PaintIconForm(paint.dc(), Box{0, 0, kIconWidth, kIconHeight}, wib.driveLetter[0],
                      wib.iconActive || wib.iconDragging);  // looks pressed
}

LRESULT Wib_OnCtlColorEdit(const WibState& wib, HDC dc) {
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, kLightGray);
    POINT origin{0, 0};
    ClientToScreen(wib.mainWnd, &origin);
    // Lines the brush up with the main window's corner. The brush returned is a stock object and
    // must not be deleted.
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
}

// --- Rename ----------------------------------------------------------------------

// Acts on the file the box was opened for, found again by its name: a rescan since
// (a copy into this directory sends one) may have given its index to another file.
void Wib_CommitRename(WibState& wib) {
    char name[kEntryNameMax];
    static_assert(sizeof name == sizeof wib.renaming, "the name fits");
    CopyText(name, wib.renaming);
    // Cleared before anything else is done, so a second loss of focus during the rename finds no
    // name and stops.
    wib.renaming[0] = '\0';
    const int index = name[0] ? wib.lists.findFile(name) : -1;
    DirEntry* entry = wib.lists.entryAt(index);
    if (!entry) return;
    if (entry->attrib & kAttrReadOnly) {
        ShowInfo(wib, "%s is read only!", entry->name);
        return;
    }
    char dir[kWibPathMax];
    // The current directory belongs to the whole process and may have changed since the listing
    // was read; the rename is given up if the wib's own directory cannot be entered.
    if (!FormatDirText(wib.driveLetter, wib.curDir, dir, sizeof dir) || !GoToDirectory(wib, dir)) return;
    char text[kEntryNameMax] = "";
    GetWindowTextA(wib.renameEdit, text, sizeof text);
    TrimBlanks(text);
    // An empty box or an unchanged name means there is nothing to do. The comparison is exact, so
    // a change of case alone still goes to RenameEntry.
    if (!text[0] || strcmp(text, entry->name) == 0) return;
    switch (RenameEntry(wib.driveLetter, wib.curDir, entry->name, text).status) {
    case NameOpStatus::Done:
        if (!wib.lists.setName(index, text)) {
            RefreshListing(wib, true);  // no room for the new name: the listing reads it from the disk
            break;
        }
        RecomputeEntryColour(wib, index);
        break;
    // A name with a path in it would move the file elsewhere: refused.
    case NameOpStatus::BadName: ShowInfo(wib, "Not a file name: %s", text); break;
    case NameOpStatus::TooLong: ShowInfo(wib, "Path too long: %s", text); break;
    case NameOpStatus::Failed: break;  // a failed rename shows nothing
    }
}

// --- Commands -------------------------------------------------------------------

void Wib_OpenAnother(const WibState& wib) {
    char dir[kWibPathMax];
    if (!FormatDirText(wib.driveLetter, wib.curDir, dir, sizeof dir)) return;
    // Both parts are quoted so that a blank in a path does not split it, as in "C:\MY
    // TOOLS\WIBS.EXE" "C:\TEMP". The string is not const because CreateProcess wants a command
    // line it may write to.
    std::string line = "\"" + wib.progPath + "\" \"" + dir + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (CreateProcessA(wib.progPath.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        // Closing the handles does not end the new process; keeping them would leak two per wib
        // opened.
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

void Wib_ParentDir(WibState& wib) {
    if (strcmp(wib.curDir, "\\") == 0) return;
    char path[kWibPathMax];
    // The cut is made on a copy, so curDir changes only if GoToDirectory succeeds.
    if (!FormatDirText(wib.driveLetter, wib.curDir, path, sizeof path) || !CutToParent(path)) return;
    if (GoToDirectory(wib, path)) RefreshListing(wib, true);
}

// Steps through the drive letters until one reports a current directory.
void Wib_CycleDrive(WibState& wib, int step) {
    ErrorModeGuard quiet;
    const int start = wib.driveLetter[0] - 'A';
    for (int i = 1; i <= 26; ++i) {
        // The second + 26 keeps the result positive, since % keeps the sign in C++. Going back
        // from C (2), the third step gives -1, which becomes 25, drive Z. Step 26 comes round to
        // the starting drive.
        const int letter = ((start + step * i) % 26 + 26) % 26;
        char drive[3] = {static_cast<char>('A' + letter), ':', '\0'};
        char full[kWibPathMax];
        // For a drive without a path this gives the drive's current directory; drives where that
        // fails or does not exist are skipped.
        DWORD n = GetFullPathNameA(drive, sizeof full, full, nullptr);
        if (n == 0 || n >= sizeof full || GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES) continue;
        if (GoToDirectory(wib, full)) RefreshListing(wib, true);
        // The search ends at the first drive that answers, even if entering it failed;
        // GoToDirectory has then shown the error.
        return;
    }
}

// The reference is to one of wib.columns, so flipping it already changes what ComputeCellSize
// reads. In the icon form the refresh command does nothing, and the change shows when the wib
// opens.
void Wib_ToggleColumn(WibState& wib, bool& column) {
    column = !column;
    UpdateMenuMarks(wib, MarkGroup::Columns);
    ComputeCellSize(wib.geo, wib.columns, wib.fileBmp.width, wib.fileBmp.height);
    SendMessageA(wib.mainWnd, WM_COMMAND, CMD_REFRESH, 0);
}

void Wib_OnCommand(WibState& wib, int id, int notification, HWND control) {
    // Notifications of the rename box are kept out of the command switch. A menu command has no
    // control, and the first test keeps it from matching an edit handle that is still null.
    if (control && control == wib.renameEdit) {
        if (notification == EN_KILLFOCUS) Wib_CommitRename(wib);
        return;
    }
    if (wib.clickTime == 0) HideRenameBox(wib);
    switch (id) {
    case CMD_OPEN_ANOTHER: Wib_OpenAnother(wib); break;
    case CMD_PARENT_DIR: Wib_ParentDir(wib); break;
    // Goes through WM_SYSCOMMAND, so the command and the frame's minimize button end in the same
    // Wib_Iconize.
    case CMD_ICONIZE: SendMessageA(wib.mainWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
    case CMD_DRIVE_BACK: Wib_CycleDrive(wib, -1); break;
    case CMD_DRIVE_NEXT: Wib_CycleDrive(wib, 1); break;
    case CMD_REFRESH:
        if (!wib.iconic) {
            ErrorModeGuard quiet;
            RefreshListing(wib, true);
        }
        break;
    case CMD_OPEN_OR_SETTINGS:
        if (wib.iconic)
            SendMessageA(wib.mainWnd, WM_RBUTTONUP, 0, 0);
        else
            SendMessageA(wib.mainWnd, WM_COMMAND, CMD_SETTINGS, 0);
        break;
    case CMD_EXIT: SendMessageA(wib.mainWnd, WM_CLOSE, 0, 0); break;
    case CMD_SHOW_SIZE: Wib_ToggleColumn(wib, wib.columns.size); break;
    case CMD_SHOW_DATE: Wib_ToggleColumn(wib, wib.columns.date); break;
    case CMD_SHOW_TIME: Wib_ToggleColumn(wib, wib.columns.time); break;
    case CMD_SHOW_ATTRIBS: Wib_ToggleColumn(wib, wib.columns.attribs); break;
    default: WibCommand(wib, id); break;
    }
}

// --- Drop highlight ---------------------------------------------------------------

void RepaintHilite(const WibState& wib, HDC dc) {
    // Gives the marked directory its own look back: selected if the selection holds it, plain
    // otherwise. Nothing is drawn when hilite is not a directory.
    if (!wib.lists.isDirIndex(wib.hilite)) return;
    PaintEntryCell(dc, wib, wib.hilitePos.x, wib.hilitePos.y, wib.hilite, wib.selection.contains(wib.hilite));
}

// Moves the drop mark to the directory under a screen point. The mark is drawn as a selected cell
// without touching the selection, so RepaintHilite can undo it.
void Wib_HiliteAt(WibState& wib, POINT screen) {
    POINT p = screen;
    ScreenToClient(wib.fileListWnd, &p);
    const int total = wib.lists.totalCount();
    // Detail mode scrolls vertically and the other mode horizontally, so the position is read from
    // the bar in use.
    const HitResult hit =
        HitTest(wib.geo, p.x, p.y, GetScrollPos(wib.fileListWnd, wib.geo.detailMode ? SB_VERT : SB_HORZ), total);
    const int index = hit.index < total ? hit.index : -1;
    // While the pointer stays over the same entry nothing is drawn, which avoids flicker.
    if (index == wib.hilite) return;
    WindowDC dc(wib.fileListWnd);
    RepaintHilite(wib, dc);
    // Only directories can be marked; over a file or blank space the old mark is removed and
    // hilite becomes -1.
    if (wib.lists.isDirIndex(index)) {
        PaintEntryCell(dc, wib, hit.column, hit.row, index, true);
        wib.hilitePos = POINT{hit.column, hit.row};
        wib.hilite = index;
    } else {
        wib.hilite = -1;
    }
}

void Wib_ClearHilite(WibState& wib) {
    if (wib.hilite == -1) return;
    WindowDC dc(wib.fileListWnd);
    RepaintHilite(wib, dc);
    wib.hilite = -1;
}

// --- Suite answers ------------------------------------------------------------------

LRESULT Wib_AnswerDropDir(const WibState& wib, LPARAM token) {
    // The token names a shared block that the path is written into. The answer is the token on
    // success and 0 when there is no path to give.
    if (!token) return 0;
    SharedView block(token);
    if (!block.ok()) return 0;
    char path[kWibPathMax];
    bool fits = FormatDirText(wib.driveLetter, wib.curDir, path, sizeof path);
    const int hilite = SuiteSend(wib.mainWnd, UMC_GET_HILITE, 0);
    if (fits && hilite != -1) {
        // With a directory marked as drop target the answer is that directory; otherwise it is the
        // wib's own.
        const DirEntry* dir = wib.lists.isDirIndex(hilite) ? wib.lists.entryAt(hilite) : nullptr;
        if (dir) fits = JoinEntryPath(wib.driveLetter, wib.curDir, dir->name, path, sizeof path);
    }
    // A path cut to the block would name another directory: answer none instead.
    if (!fits || strlen(path) >= block.size()) {
        // The length must be below the block's size because the terminator needs a byte too: a
        // path of 12 characters needs 13.
        block.writeText("");
        return 0;
    }
    block.writeText(path);
    return token;
}

// Fills a shared record with what is needed to start this wib again: program, arguments and the
// icon's place. The return value is 0 in every case, so it does not tell whether the record was
// filled.
LRESULT Wib_AnswerDescribe(const WibState& wib, LPARAM token) {
    if (!token) return 0;
    SharedView block(token, sizeof(RestartRecordHead));
    RestartRecord record;
    if (!block.ok() || !RestartRecordOpen(block, &record)) return 0;
    // Strictly less, for the terminator. A program path that does not fit is left empty, not cut,
    // since a cut path could name another file.
    const bool programFits = wib.progPath.size() < record.programCap;
    RestartRecordSet(record.program, record.programCap, programFits ? wib.progPath.c_str() : "");
    char args[kHostArgumentsCap + kWibPathMax];
    // The smaller of the two capacities, so the arguments fit both the local buffer and the
    // record.
    const size_t cap = record.argumentsCap < sizeof args ? record.argumentsCap : sizeof args;
    // When the directory does not fit, the drive alone restarts in its current directory.
    if (!FormatRestartArguments(wib.iconPos, wib.openRect, wib.sortKey, wib.driveLetter, wib.curDir, args, cap))
        FormatRestartArguments(wib.iconPos, wib.openRect, wib.sortKey, wib.driveLetter, "", args, cap);
    RestartRecordSet(record.arguments, record.argumentsCap, args);
    RestartRecordSet(record.third, record.thirdCap, "");
    record.head->left = static_cast<int16_t>(wib.iconPos.x);
    record.head->top = static_cast<int16_t>(wib.iconPos.y);
    return 0;
}

// Takes over a whole LOGFONTA from a shared block. Font and cell size come first, then the scroll
// range, which depends on the cell size, then the listing.
void Wib_SetFont(WibState& wib, LPARAM token) {
    SharedView block(token, sizeof(LOGFONTA));
    if (!block.ok()) return;
    memcpy(&wib.listFont, block.data(), sizeof wib.listFont);
    // The bytes come from outside this window, so the face name is ended here before it is used as
    // a string.
    wib.listFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    CreateListFont(wib);
    UpdateScrollRangeForClient(wib);
    SendMessageA(wib.mainWnd, WM_COMMAND, CMD_REFRESH, 0);
}

LRESULT Wib_OnSuite(WibState& wib, WPARAM code, LPARAM lParam) {
    // The low word is read as signed: 0xFFFF becomes -1, not 65535.
    const int low = static_cast<int16_t>(LOWORD(lParam));
    // The order must follow the codes from UMC_SET_CONFIRM_COPY on, since the code's distance from
    // that one is the index used below.
    int* const confirms[] = {&wib.settings.confirmCopy,      &wib.settings.confirmMove,    &wib.settings.confirmDelete,
                             &wib.settings.confirmOverwrite, &wib.settings.confirmOverNew, &wib.settings.confirmDelDir};
    switch (code) {
    case UMC_PING:
    case UMC_APP_TYPE: return APP_WIB;
    case UMC_GET_LIST_WINDOW: return reinterpret_cast<LRESULT>(wib.fileListWnd);
    case UMC_GET_DROP_DIR: return Wib_AnswerDropDir(wib, lParam);
    case UMC_HILITE_AT: Wib_HiliteAt(wib, SuiteUnpackPoint(lParam)); return 0;
    case UMC_CLEAR_HILITE: Wib_ClearHilite(wib); return 0;
    case UMC_GET_HILITE: return wib.hilite;
    case UMC_GET_ICON_POS:
        // Packs x in the low word and y in the high word. The casts to uint16_t keep a negative
        // coordinate from spilling into the other half, and the one to uint32_t keeps the sum from
        // being sign-extended in a 64-bit result.
        return static_cast<LRESULT>(static_cast<uint32_t>(
            MAKELONG(static_cast<uint16_t>(wib.iconPos.x), static_cast<uint16_t>(wib.iconPos.y))));
    case UMC_RELIST: {
        if (wib.iconic) return 0;
        // The directory is entered again before listing, because the process's current directory
        // may have moved. A low word of 0 recolours and redraws the entries already held instead
        // of reading the disk.
        char dir[kWibPathMax];
        if (FormatDirText(wib.driveLetter, wib.curDir, dir, sizeof dir) && GoToDirectory(wib, dir))
            RefreshListing(wib, LOWORD(lParam) != 0);
        return 0;
    }
    case UMC_IS_ICON_AT: {
        const POINT p = SuiteUnpackPoint(lParam);
        return p.x == wib.iconPos.x && p.y == wib.iconPos.y;
    }
    case UMC_DESCRIBE: return Wib_AnswerDescribe(wib, lParam);
    case UMC_SET_CONFIRM_COPY:
    case UMC_SET_CONFIRM_MOVE:
    case UMC_SET_CONFIRM_DELETE:
    case UMC_SET_CONFIRM_OVERWRITE:
    case UMC_SET_CONFIRM_NEWER:
    case UMC_SET_CONFIRM_DELDIR:
        *confirms[code - UMC_SET_CONFIRM_COPY] = low;
        UpdateMenuMarks(wib, MarkGroup::Confirm);
        return 0;
    case UMC_SET_SHOW_COLOUR:
        wib.settings.showColour = low;
        UpdateMenuMarks(wib, MarkGroup::Show);
        SendMessageA(wib.mainWnd, WM_COMMAND, CMD_REFRESH, 0);
        return 0;
    case UMC_SET_FONT: Wib_SetFont(wib, lParam); return 0;
    case UMC_IS_ICONIC: return wib.iconic ? 1 : 0;
    case UMC_SET_SHOW_MENU:
        wib.settings.showMenu = low;
        // In the icon form only the setting changes; Wib_Open attaches the menu when it is set.
        if (!wib.iconic) AttachMenu(wib, low == 1);
        return 0;
    default: return 0;
    }
}

// Cases that return have dealt with the message fully; those that break let DefWindowProc act as
// well, after the wib's own part.
LRESULT Wib_Dispatch(WibState& wib, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Set before WM_CREATE arrives, as Wib_OnCreate and the routines it calls use mainWnd.
    case WM_NCCREATE: wib.mainWnd = hwnd; break;
    case WM_CREATE: return Wib_OnCreate(wib);
    case WM_DESTROY: Wib_OnDestroy(wib); return 0;
    case WM_SIZE: Wib_OnSize(wib, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_ACTIVATE:
        if (wib.iconic) {
            wib.iconActive = LOWORD(wParam) != WA_INACTIVE;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        break;  // the default takes the keyboard focus
    case WM_PAINT: Wib_OnPaint(wib); return 0;
    case WM_SYSCOLORCHANGE: Ctl3dColorChange(); break;
    case WM_CTLCOLORMSGBOX: return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
    case WM_CTLCOLOREDIT:
        if (reinterpret_cast<HWND>(lParam) == wib.renameEdit)
            return Wib_OnCtlColorEdit(wib, reinterpret_cast<HDC>(wParam));
        break;
    // Must change the position before the default handler sees it, so it breaks and does not
    // return.
    case WM_WINDOWPOSCHANGING: Wib_OnWindowPosChanging(wib, reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_KEYDOWN: WibKeyDown(wib, static_cast<unsigned>(wParam)); return 0;
    case WM_CHAR: WibChar(wib, static_cast<unsigned>(wParam)); return 0;
    case WM_COMMAND: Wib_OnCommand(wib, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of a system command for itself, so they are masked off
        // before comparing. Returning 0 keeps the system from minimizing the window its own way.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            if (!wib.iconic) Wib_Iconize(wib);
            return 0;
        }
        break;
    case WM_MOUSEMOVE: Wib_OnMouseMove(wib); return 0;
    case WM_TIMER:
        if (wParam == kFollowTimer) Wib_OnMouseMove(wib);
        return 0;
    case WM_LBUTTONDOWN:
        // The left button starts a drag only with Ctrl held, the middle button at once.
        // Coordinates are read as signed values, which a window left of or above the main screen's
        // corner needs.
        Wib_OnButtonDown(wib, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_CONTROL) != 0);
        return 0;
    case WM_MBUTTONDOWN: Wib_OnButtonDown(wib, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, true); return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP: Wib_OnButtonUp(wib); return 0;
    case WM_RBUTTONUP: Wib_OnRButtonUp(wib); return 0;
    case WM_LBUTTONDBLCLK: Wib_OnLButtonDblClk(wib); return 0;
    // The main window holds the keyboard focus, so the wheel's turns come here.
    case WM_MOUSEWHEEL:
        if (!wib.iconic) SendMessageA(wib.fileListWnd, msg, wParam, lParam);
        return 0;
    default:
        // The suite's message number is a variable, so it cannot be a case label. The first test
        // keeps a number of 0 from matching WM_NULL.
        if (g_suiteMessage && msg == g_suiteMessage) return Wib_OnSuite(wib, wParam, lParam);
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK WIBSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<WibState, Wib_Dispatch>(hwnd, msg, wParam, lParam);
}

// --- Shared routines ----------------------------------------------------------------

int ShowInfo(const WibState& wib, const char* format, ...) {
    char text[kInfoTextMax + 1];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length the whole text would have had, even when it was cut, so the
    // result is limited to kInfoTextMax below.
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) n = 0;
    if (wib.infoBarWnd) SendMessageA(wib.infoBarWnd, UM_INFO_TEXT, 0, reinterpret_cast<LPARAM>(text));
    return n < static_cast<int>(kInfoTextMax) ? n : static_cast<int>(kInfoTextMax);
}

void ReportDirError(const WibState& wib, unsigned long error) {
    char text[200];
    PlatformErrorText(error, text, sizeof text);
    ShowInfo(wib, "%s - %s (%d)", "Could not set drive", text, static_cast<int>(error));
}

// Makes path the wib's directory and the process's current one. Letter, directory and previous
// directory change only after every check has passed; on failure the error is shown, and false is
// returned with the wib's own fields untouched.
bool GoToDirectory(WibState& wib, const char* path) {
    bool ok = false;
    {
        ErrorModeGuard quiet;
        char target[kWibPathMax];
        char now[kWibPathMax];
        DWORD error = 0;
        // Setting bit 0x20 turns an ASCII capital into its small letter, 'C' (0x43) into 'c'
        // (0x63), so one range test covers both cases.
        const bool isDrive = ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':';
        if (!CopyText(target, path)) {
            error = ERROR_FILENAME_EXCED_RANGE;  // refused, never cut
        } else if (!isDrive) {
            error = ERROR_INVALID_DRIVE;
        } else {
            UpperAscii(target);
            // Anything after the colon that does not begin with a backslash is dropped: "D:SUB" is
            // treated as "D:".
            if (target[2] != '\\') target[2] = '\0';  // a drive alone enters its current directory
            if (!SetCurrentDirectoryA(target)) {
                error = GetLastError();
            } else {
                // Read back from the system, because a drive alone does not say which directory
                // was entered. The result must have the form X:\, since the code below splits it
                // into letter and directory.
                const DWORD n = GetCurrentDirectoryA(sizeof now, now);
                if (n == 0 || n >= sizeof now || now[1] != ':' || now[2] != '\\') {
                    error = ERROR_PATH_NOT_FOUND;
                } else {
                    // A directory whose listing pattern does not fit could only be shown as empty.
                    const char drive[2] = {now[0], '\0'};
                    char pattern[kWibPathMax];
                    if (!BuildSearchPattern(drive, now + 2, pattern, sizeof pattern)) error = ERROR_FILENAME_EXCED_RANGE;
                }
                // The system may already have moved when a later check fails, so the current
                // directory is set back to match the wib.
                if (error && wib.curDir[0]) {  // back where the wib stays
                    char old[kWibPathMax];
                    if (FormatDirText(wib.driveLetter, wib.curDir, old, sizeof old)) SetCurrentDirectoryA(old);
                }
            }
        }
        if (error) {
            ReportDirError(wib, error);
        } else {
            UpperAscii(now);
            char old[kWibPathMax];
            // Must be formatted before the letter and directory are overwritten. It becomes
            // prevDir, which Wib_Open falls back on.
            FormatDirText(wib.driveLetter, wib.curDir, old, sizeof old);
            wib.driveLetter[0] = now[0];
            static_assert(sizeof wib.curDir == sizeof now && sizeof wib.prevDir == sizeof old, "the copies fit");
            // Skips the letter and colon: "C:\DOS" is kept as drive C and directory "\DOS".
            CopyText(wib.curDir, now + 2);
            if (strcmp(old, wib.prevDir) != 0) CopyText(wib.prevDir, old);
            // Remember the drive's directory, as the platform does for "d:" paths.
            char envName[4] = {'=', now[0], ':', '\0'};
            SetEnvironmentVariableA(envName, now);
            ok = true;
        }
    }
    // Written after a failure too, so a path that could not be entered is replaced by the
    // directory the wib is really in.
    WritePathBox(wib);
    return ok;
}

// Detaching does not destroy the menu; wib.menu keeps it for the next time and Wib_OnDestroy frees
// it. The marks are brought up to date whenever it is attached.
void AttachMenu(WibState& wib, bool on) {
    if (on) {
        SetMenu(wib.mainWnd, wib.menu);
        UpdateMenuMarks(wib, MarkGroup::All);
    } else {
        SetMenu(wib.mainWnd, nullptr);
    }
}

void ListFontToSettings(WibState& wib) {
    wib.settings.fontHeight = wib.listFont.lfHeight;
    wib.settings.fontWeight = wib.listFont.lfWeight;
    CopyText(wib.settings.fontName, wib.listFont.lfFaceName);  // the settings keep as much of a face as they read
}

// Makes the font from listFont, measures it and recomputes the cells. Call it after each change to
// listFont, and before the scroll range, which rests on the cell size.
void CreateListFont(WibState& wib) {
    wib.listFontHandle.reset(CreateFontIndirectA(&wib.listFont));
    WindowDC dc(wib.mainWnd);
    // The metrics describe whatever font is selected, so the new one must be in the DC before they
    // are read.
    SelectGuard use(dc, wib.listFontHandle);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SetListFontMetrics(wib.geo, tm.tmHeight, tm.tmAveCharWidth, tm.tmMaxCharWidth);
    ComputeCellSize(wib.geo, wib.columns, wib.fileBmp.width, wib.fileBmp.height);
}

void UpdateScrollRangeFor(WibState& wib, int cx, int cy) {
    const ScrollRanges r =
        UpdateScrollRange(wib.geo, wib.columns, wib.lists.totalCount(), cx, cy, GetSystemMetrics(SM_CYHSCROLL));
    if (wib.geo.detailMode) {
        // A range of 0 to 0 hides the bar that the present mode does not use. Only the second call
        // redraws, so the bars are drawn once.
        SetScrollRange(wib.fileListWnd, SB_HORZ, 0, 0, FALSE);
        SetScrollRange(wib.fileListWnd, SB_VERT, 0, r.verticalMax, TRUE);
    } else {
        SetScrollRange(wib.fileListWnd, SB_VERT, 0, 0, FALSE);
        SetScrollRange(wib.fileListWnd, SB_HORZ, 0, r.horizontalMax, TRUE);
    }
}

void UpdateScrollRangeForClient(WibState& wib) {
    RECT client;
    GetClientRect(wib.mainWnd, &client);
    UpdateScrollRangeFor(wib, client.right, client.bottom);
}

// Brings the listing and everything shown about it up to date. With rescan it reads the directory
// again and forgets the selection and all held indices; without it the entries stay and only
// colours, scroll range, texts and drawing are renewed.
void RefreshListing(WibState& wib, bool rescan) {
    if (rescan) {
        wib.selection.clear();
        wib.hilite = -1;
        // Held indices name other entries after a rescan.
        wib.clickIndex = wib.focusIndex = -1;
        const ScanResult scan = ScanDirectory(wib.lists, wib.driveLetter, wib.curDir,
                                              static_cast<uint8_t>(wib.settings.scanAttrib), wib.filterPattern);
        if (!scan.ok()) {
            char text[kInfoTextMax + 1];
            if (FormatScanError(wib.driveLetter, wib.curDir, scan, text, sizeof text)) ShowInfo(wib, "%s", text);
        }
        if (scan.allocFailure) MessageBoxA(wib.mainWnd, scan.allocFailure, "Error", MB_OK);
        // Sorted before the colours are worked out, since a colour belongs to an entry by its
        // index.
        wib.lists.sortLists(wib.sortKey);
        // Drawn by the range update below: a scroll bar costs more to draw than the list.
        SetScrollPos(wib.fileListWnd, wib.geo.detailMode ? SB_VERT : SB_HORZ, 0, FALSE);
    }
    ComputeListColours(wib);
    UpdateScrollRangeForClient(wib);
    if (rescan) KeepRenameBoxOnItsFile(wib);
    // Invalidate and update together repaint the list at once, without waiting for the message
    // loop to find time for WM_PAINT.
    InvalidateRect(wib.fileListWnd, nullptr, TRUE);
    UpdateWindow(wib.fileListWnd);

    char bytes[kThousandsBufSize], free[kThousandsBufSize];
    FormatThousands(wib.lists.fileBytes, bytes, sizeof bytes);
    FormatThousands(FreeBytes(wib.driveLetter[0]), free, sizeof free);
    ShowInfo(wib, "%d dirs \x95 %d files [%s bytes] \x95 [%s bytes free]", wib.lists.dirCount(), wib.lists.fileCount(),
             bytes, free);
    // The 16 extra bytes hold "Wibs - ", the letter, the colon and the terminator, so a directory
    // of any length curDir can hold fits.
    char title[kWibPathMax + 16];
    snprintf(title, sizeof title, "%s - %s:%s", "Wibs", wib.driveLetter, wib.curDir);
    SetWindowTextA(wib.mainWnd, title);
}

void ComputeListColours(WibState& wib) { wib.colours.compute(wib.lists, wib.settings, OpensWithProgram); }

// For a single changed entry, as after a rename, so the other files need no association lookup.
void RecomputeEntryColour(WibState& wib, int index) {
    wib.colours.recompute(wib.lists, index, wib.settings, OpensWithProgram);
}

// Starts a drag without a button press: the form's corner follows the pointer until a button is
// released over it or a double click ends the drag. Wib_EndDrag stops the timer set here.
void StartDragToPlace(WibState& wib) {
    SetForegroundWindow(wib.mainWnd);
    Wib_BeginDrag(wib, POINT{0, 0});
    SetTimer(wib.mainWnd, kFollowTimer, kFollowMs, nullptr);
}
