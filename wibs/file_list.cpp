// The file list: paints the entries as cells, selects them with the mouse and the
// keys, scrolls, opens directories and files, and opens the rename box on a long press.
#include "file_list.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "attrib_commands.h"
#include "drag_drop.h"
#include "file_routines.h"
#include "find_steps.h"
#include "format.h"
#include "key_table.h"
#include "operation_steps.h"
#include "wib_text.h"
#include "wib_window.h"
#include "wibs_ids.h"

namespace {

struct FileListState {
    explicit FileListState(const CREATESTRUCTA& cs) : wib(static_cast<WibState*>(cs.lpCreateParams)) {}
    WibState* wib;
    int pressIndex = -1;
    POINT pressPoint{0, 0};
    int hitColumn = 0, hitRow = 0;
    int wheelDelta = 0;  // turned but not yet a whole notch
};

int ScrollBarOf(const WibState& wib) { return wib.geo.detailMode ? SB_VERT : SB_HORZ; }
int ScrollPosOf(const WibState& wib) { return GetScrollPos(wib.fileListWnd, ScrollBarOf(wib)); }

int VisibleColumns(const WibState& wib) {
    RECT r;
    GetClientRect(wib.fileListWnd, &r);
    return r.right / wib.geo.cellWidth + 1;
}

ListLook ListLookOf(const WibState& wib) {
    return ListLook{wib.geo,       wib.columns,   wib.listFontHandle, wib.fileBmp,
                    wib.fileDnBmp, wib.folderBmp, wib.folderDnBmp};
}

int FullColumnsOf(const WibState& wib) {
    RECT r;
    GetClientRect(wib.fileListWnd, &r);
    return FullColumns(wib.geo, r.right);
}

// --- Selection painting ------------------------------------------------------------

// Repaints those of the entries that are in view; the rest cost a little arithmetic each.
void RepaintIndices(const WibState& wib, const std::vector<int>& indices) {
    const int pos = ScrollPosOf(wib), columns = VisibleColumns(wib);
    WindowDC dc(wib.fileListWnd);
    const ListLook look = ListLookOf(wib);
    std::optional<ListPainter> painter;
    for (int index : indices) {
        int column, row;
        if (!VisibleCell(wib.geo, index, pos, columns, &column, &row)) continue;
        if (!painter) painter.emplace(dc, look);
        PaintEntryCell(*painter, wib, column, row, index, wib.selection.contains(index));
    }
}

void RepaintIndex(const WibState& wib, int index) { RepaintIndices(wib, {index}); }

void ShowSelectionInfo(const WibState& wib) {
    if (wib.selection.empty()) return;
    int dirs = 0, files = 0;
    uint64_t bytes = 0;
    for (int index : wib.selection.items()) {
        if (wib.lists.isDirIndex(index)) {
            ++dirs;
        } else if (const DirEntry* e = wib.lists.entryAt(index)) {
            ++files;
            bytes += e->size;
        }
    }
    char text[kThousandsBufSize];
    FormatThousands(bytes, text, sizeof text);
    ShowInfo(wib, "Selected %d dirs and %d files [%s bytes]", dirs, files, text);
}

// --- Mouse -------------------------------------------------------------------------

HitResult HitAt(FileListState& s, int x, int y) {
    const WibState& wib = *s.wib;
    HitResult hit = HitTest(wib.geo, x, y, ScrollPosOf(wib), wib.lists.totalCount());
    s.hitColumn = hit.column;
    s.hitRow = hit.row;
    return hit;
}

void FileList_OnButtonDown(FileListState& s, int x, int y) {
    WibState& wib = *s.wib;
    SetFocus(wib.mainWnd);
    s.pressIndex = HitAt(s, x, y).index;
    s.pressPoint = POINT{x, y};
    if (wib.clickTime == 0)
        HideRenameBox(wib);
    else
        wib.clickTime = GetTickCount();
}

// The rename box over the name of the entry at this visible cell.
void PlaceRenameBox(const WibState& wib, int column, int row) {
    POINT origin{0, 0};
    MapWindowPoints(wib.fileListWnd, wib.mainWnd, &origin, 1);
    const Box b = RenameBoxRect(wib.geo, column, row, wib.fileBmp.width, origin.x, origin.y);
    SetWindowPos(wib.renameEdit, HWND_TOP, b.left, b.top, b.width(), b.height(), SWP_SHOWWINDOW);
}

void OpenRenameBox(FileListState& s, int index) {
    WibState& wib = *s.wib;
    wib.clickTime = 0;
    if (wib.selection.contains(index)) {
        wib.selection.deselect(index);
        RepaintIndex(wib, index);
    }
    const DirEntry* entry = wib.lists.entryAt(index);
    CopyText(wib.renaming, entry->name);  // entries and the remembered name are the same size
    SendMessageA(wib.renameEdit, WM_SETFONT, reinterpret_cast<WPARAM>(wib.listFontHandle.get()), FALSE);
    // No frame and no inner margins: the red name lies exactly where the listed one was.
    SendMessageA(wib.renameEdit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    EnableWindow(wib.renameEdit, TRUE);
    PlaceRenameBox(wib, s.hitColumn, s.hitRow);
    SetWindowTextA(wib.renameEdit, entry->name);
    SetFocus(wib.renameEdit);
}

void PlainClick(WibState& wib, int index) {
    const bool wasSelected = wib.selection.contains(index);
    if (wib.selection.count() == 1 && wasSelected) {
        wib.selection.clear();
        RepaintIndex(wib, index);
        return;
    }
    const std::vector<int> old = wib.selection.items();
    wib.selection.clear();
    RepaintIndices(wib, old);
    if (!wasSelected && wib.selection.select(index)) RepaintIndex(wib, index);
}

// Moves the focus cell, repainting the cell it leaves and the one it reaches.
void SetFocusCell(WibState& wib, int index) {
    const int old = wib.focusIndex;
    wib.focusIndex = index;
    if (old >= 0 && old != index) RepaintIndex(wib, old);
    if (index >= 0) RepaintIndex(wib, index);
}

bool IsParentEntry(const WibState& wib, int index) {
    const DirEntry* e = wib.lists.isDirIndex(index) ? wib.lists.entryAt(index) : nullptr;
    return e && strcmp(e->name, "..") == 0;
}

void FileList_OnButtonUp(FileListState& s, int x, int y, WPARAM keys) {
    WibState& wib = *s.wib;
    const int index = HitAt(s, x, y).index;
    wib.clickIndex = index;
    // The release after a double-click or after closing the rename box is swallowed
    // wherever it lands, so that the next click counts even when this one hits "..".
    if (wib.clickTime == 0) {
        wib.clickTime = 1;
        return;
    }
    const DirEntry* entry = wib.lists.entryAt(index);
    if (!entry || (wib.lists.isDirIndex(index) && strcmp(entry->name, "..") == 0)) return;

    const DWORD held = GetTickCount() - wib.clickTime;
    if (held > 500 && held < 4500 && !(keys & MK_SHIFT) && wib.lists.isFileIndex(index)) {
        OpenRenameBox(s, index);
        return;
    }
    SetFocusCell(wib, index);  // the keys go on from the entry clicked
    if ((keys & MK_SHIFT) && !wib.selection.empty()) {
        wib.selection.toggleRangeFromAnchor(index);
        InvalidateRect(wib.fileListWnd, nullptr, FALSE);
        UpdateWindow(wib.fileListWnd);
    } else if (keys & MK_CONTROL) {
        wib.selection.toggle(index);
        RepaintIndex(wib, index);
    } else {
        const bool deselectedOnly = wib.selection.count() == 1 && wib.selection.contains(index);
        PlainClick(wib, index);
        if (deselectedOnly) return;
    }
    ShowSelectionInfo(wib);
}

void OpenFile(const WibState& wib, const DirEntry& e) {
    char path[kWibPathMax], dir[kWibPathMax];
    if (!JoinEntryPath(wib.driveLetter, wib.curDir, e.name, path, sizeof path) ||
        !FormatDirText(wib.driveLetter, wib.curDir, dir, sizeof dir)) {
        ReportDirError(wib, ERROR_FILENAME_EXCED_RANGE);  // refused, never cut
        return;
    }
    INT_PTR result;
    {
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        ErrorModeGuard quiet;
        result = reinterpret_cast<INT_PTR>(ShellExecuteA(wib.mainWnd, nullptr, path, nullptr, dir, SW_SHOWNORMAL));
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    }
    if (result > 32) return;
    char text[kWibPathMax + 40];
    switch (result) {
    case SE_ERR_SHARE: snprintf(text, sizeof text, "Sharing violation!"); break;
    case SE_ERR_ASSOCINCOMPLETE: snprintf(text, sizeof text, "Error in assocaition for %s", e.name); break;
    case SE_ERR_NOASSOC: snprintf(text, sizeof text, "No association for %s", e.name); break;
    default: snprintf(text, sizeof text, "Error! code = %d", static_cast<int>(result)); break;
    }
    MessageBoxA(wib.fileListWnd, text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

// A directory is entered (".." is the parent), a file opened with its program.
void OpenEntry(WibState& wib, int index) {
    const DirEntry* entry = wib.lists.entryAt(index);
    if (!entry) return;
    if (wib.lists.isFileIndex(index)) {
        OpenFile(wib, *entry);
        return;
    }
    char path[kWibPathMax];
    if (!ChildDirPath(wib.driveLetter, wib.curDir, entry->name, path, sizeof path)) {
        // Too long for a path buffer: refused, never cut.
        ReportDirError(wib, ERROR_FILENAME_EXCED_RANGE);
        return;
    }
    if (GoToDirectory(wib, path)) RefreshListing(wib, true);
}

void FileList_OnDoubleClick(FileListState& s) {
    WibState& wib = *s.wib;
    wib.clickTime = 0;
    OpenEntry(wib, wib.clickIndex);
}

// --- Painting and scrolling ----------------------------------------------------------

// Paints the cells that meet the update rectangle, all with one painter.
void FileList_OnPaint(const FileListState& s) {
    const WibState& wib = *s.wib;
    PaintGuard paint(wib.fileListWnd);
    const int total = wib.lists.totalCount();
    if (total == 0) return;
    const int p = ScrollPosOf(wib);
    HDC dc = paint.dc();
    const RECT& update = paint.ps().rcPaint;
    const ListGeometry& g = wib.geo;
    const ListLook look = ListLookOf(wib);
    ListPainter painter(dc, look);
    auto meets = [&update](const Box& b) {
        return b.left < update.right && b.right > update.left && b.top < update.bottom && b.bottom > update.top;
    };
    if (g.detailMode) {
        for (int row = 0; p + row < total; ++row) {
            const Box cell = CellRect(g, 0, row);
            if (row >= g.rowsPerColumn) {
                if (meets(cell)) EraseListCell(dc, cell);  // partly visible
                break;
            }
            if (meets(cell)) PaintEntryCell(painter, wib, 0, row, p + row, wib.selection.contains(p + row));
        }
        return;
    }
    const int rows = g.rowsPerColumn;
    for (int c = 0; c < g.columnCount - p + 1; ++c) {
        if (c * g.cellWidth + g.margin > update.right) break;
        if ((c + 1) * g.cellWidth + g.margin <= update.left) continue;
        for (int r = 0; r < rows; ++r) {
            const Box cell = CellRect(g, c, r);
            if (!meets(cell)) continue;
            const int index = (p + c) * rows + r;
            if (index < total)
                PaintEntryCell(painter, wib, c, r, index, wib.selection.contains(index));
            else
                EraseListCell(dc, cell);
        }
    }
}

// What a scroll step moves: whole cells, so that every moved pixel is what a full
// paint would draw where it lands. Rows overlap by a line, so in detail mode the
// line under the last whole row stays out, and so does the partly visible row.
RECT ScrolledArea(const ListGeometry& g, const RECT& client) {
    if (g.detailMode) {
        const LONG lastLine = CellRect(g, 0, g.rowsPerColumn).top;
        return RECT{0, g.margin, client.right, std::min(client.bottom, lastLine)};
    }
    return RECT{g.margin, 0, client.right, client.bottom};
}

ScrollRequest RequestOf(int code) {
    switch (code) {
    case SB_LINEUP: return ScrollRequest::LineUp;
    case SB_LINEDOWN: return ScrollRequest::LineDown;
    case SB_PAGEUP: return ScrollRequest::PageUp;
    case SB_PAGEDOWN: return ScrollRequest::PageDown;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return ScrollRequest::Thumb;
    default: return ScrollRequest::Other;
    }
}

// Puts the list at scroll position `next` (from `pos`): the cells still in view
// move, only the ones that come into view are painted.
void ScrollList(const WibState& wib, int pos, int next) {
    const ListGeometry& g = wib.geo;
    const bool vertical = g.detailMode;
    SetScrollPos(wib.fileListWnd, ScrollBarOf(wib), next, TRUE);
    RECT client;
    GetClientRect(wib.fileListWnd, &client);
    const RECT moved = ScrolledArea(g, client);
    const int dx = vertical ? 0 : (pos - next) * g.cellWidth, dy = vertical ? (pos - next) * g.cellHeight : 0;
    ScrollWindowEx(wib.fileListWnd, dx, dy, &moved, &moved, nullptr, nullptr, SW_INVALIDATE);
    if (vertical) {
        // The overlap line and the partly visible row below are drawn afresh.
        const RECT below{0, moved.bottom, client.right, client.bottom};
        InvalidateRect(wib.fileListWnd, &below, FALSE);
    }
    UpdateWindow(wib.fileListWnd);
}

void FileList_OnScroll(const FileListState& s, bool vertical, int code) {
    const WibState& wib = *s.wib;
    if (vertical != wib.geo.detailMode) return;
    if (wib.clickTime == 0) HideRenameBox(wib);
    const int bar = vertical ? SB_VERT : SB_HORZ;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS | SIF_TRACKPOS;
    GetScrollInfo(wib.fileListWnd, bar, &si);
    const int pos = si.nPos;
    const int next = ScrollTarget(wib.geo, vertical, RequestOf(code), pos, si.nTrackPos);
    if (next != pos) ScrollList(wib, pos, next);
}

void FileList_OnRButtonUp(FileListState& s, int x, int y) {
    WibState& wib = *s.wib;
    const int index = HitAt(s, x, y).index;
    if (!wib.lists.isFileIndex(index) || !SetWibDirectory(wib.driveLetter, wib.curDir)) return;
    POINT at{x, y};
    ClientToScreen(wib.fileListWnd, &at);
    EditFileAttributes(wib, index, at);
}

// Each notch of the wheel is a line of the scroll bar: a column in column mode, as
// many rows as the platform's setting asks (3 when it asks for pages) in detail mode.
void FileList_OnMouseWheel(FileListState& s, int delta) {
    const WibState& wib = *s.wib;
    s.wheelDelta += delta;
    const int notches = s.wheelDelta / WHEEL_DELTA;
    s.wheelDelta %= WHEEL_DELTA;
    UINT lines = 1;
    if (wib.geo.detailMode &&
        (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0) || lines == 0 || lines > 100))
        lines = 3;
    const int steps = (notches < 0 ? -notches : notches) * static_cast<int>(lines);
    for (int i = 0; i < steps; ++i) FileList_OnScroll(s, wib.geo.detailMode, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
}

// --- Life ---------------------------------------------------------------------------

LRESULT FileList_OnCreate(FileListState& s, HWND hwnd) {
    HINSTANCE instance = InstanceOf(hwnd);
    s.wib->drag.oneFile = LoadCursorA(instance, "sfile");
    s.wib->drag.manyFiles = LoadCursorA(instance, "mfiles");
    s.wib->selection.clear();
    s.wib->clickTime = GetTickCount();
    return 0;
}

LRESULT FileList_Dispatch(FileListState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!s.wib) return DefWindowProcA(hwnd, msg, wParam, lParam);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_CREATE: return FileList_OnCreate(s, hwnd);
    // Cursors loaded from resources are shared and need no destroying.
    case WM_DESTROY: s.wib->selection.clear(); return 0;
    case WM_PAINT: FileList_OnPaint(s); return 0;
    case WM_VSCROLL: FileList_OnScroll(s, true, LOWORD(wParam)); return 0;
    case WM_HSCROLL: FileList_OnScroll(s, false, LOWORD(wParam)); return 0;
    case WM_MOUSEMOVE: FileList_DragMove(*s.wib, s.pressIndex, s.pressPoint, x, y, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN: FileList_OnButtonDown(s, x, y); return 0;
    // The middle button counts as the left one with Ctrl down; a release that ends a drag is the drop.
    case WM_LBUTTONUP:
    case WM_MBUTTONUP: {
        const WPARAM keys = msg == WM_MBUTTONUP ? MK_CONTROL : wParam;
        if (s.wib->drag.dragging)
            FileList_Drop(*s.wib, x, y, keys);
        else
            FileList_OnButtonUp(s, x, y, keys);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd) FileList_CancelDrag(*s.wib);
        return 0;
    case WM_LBUTTONDBLCLK: FileList_OnDoubleClick(s); return 0;
    case WM_RBUTTONUP: FileList_OnRButtonUp(s, x, y); return 0;
    case WM_MOUSEWHEEL: FileList_OnMouseWheel(s, GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case UM_COPY_NEXT:
    case UM_COPY_DO:
    case UM_MOVE_NEXT:
    case UM_MOVE_DO:
    case UM_DELETE_NEXT:
    case UM_DELETE_DO:
    case UM_ASK_OVERWRITE: return FileList_OnOperationStep(*s.wib, msg);
    case UM_CONFIRM_ANSWER: FileList_OnConfirmAnswer(*s.wib, static_cast<int>(wParam)); return 0;
    case UM_FIND_START: return FileList_OnFindStart(*s.wib);
    case UM_FIND_NEXT: return FileList_OnFindNext(*s.wib);
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void PaintEntryCell(ListPainter& painter, const WibState& wib, int column, int row, int index, bool selected) {
    const DirEntry* e = wib.lists.entryAt(index);
    if (!e) return;
    const CellContent content{*e, wib.lists.isDirIndex(index), selected, wib.colours.colourOf(index),
                              index == wib.focusIndex};
    painter.paint(CellRect(wib.geo, column, row), content);
}

void PaintEntryCell(HDC dc, const WibState& wib, int column, int row, int index, bool selected) {
    const ListLook look = ListLookOf(wib);
    ListPainter painter(dc, look);
    PaintEntryCell(painter, wib, column, row, index, selected);
}

void HideRenameBox(const WibState& wib) {
    if (!wib.renameEdit) return;
    ShowWindow(wib.renameEdit, SW_HIDE);
    EnableWindow(wib.renameEdit, FALSE);
}

LRESULT CALLBACK FILELISTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<FileListState, FileList_Dispatch>(hwnd, msg, wParam, lParam);
}

void MoveListFocus(WibState& wib, unsigned virtualKey, bool extend) {
    const int total = wib.lists.totalCount();
    const int from = wib.focusIndex;
    const int to = MoveFocus(wib.geo, ListMoveFor(virtualKey), from, total, FullColumnsOf(wib));
    if (to < 0) return;
    if (wib.clickTime == 0) HideRenameBox(wib);
    const int pos = ScrollPosOf(wib), shown = ScrollToShow(wib.geo, to, pos, FullColumnsOf(wib));
    if (shown != pos) ScrollList(wib, pos, shown);
    SetFocusCell(wib, to);
    if (!extend) {
        UpdateWindow(wib.fileListWnd);
        return;
    }
    // Shift: every entry passed over joins the selection, the one reached last, so that
    // it is the anchor of the next Shift-click; ".." is never selected.
    const int start = from >= 0 && from < total ? from : to;
    const int step = to >= start ? 1 : -1;
    for (int i = start;; i += step) {
        if (!IsParentEntry(wib, i) && !wib.selection.contains(i)) {
            if (!wib.selection.select(i)) break;
            RepaintIndex(wib, i);
        }
        if (i == to) break;
    }
    UpdateWindow(wib.fileListWnd);
    ShowSelectionInfo(wib);
}

void ToggleFocusEntry(WibState& wib) {
    const int index = wib.focusIndex;
    if (!wib.lists.entryAt(index) || IsParentEntry(wib, index)) return;
    wib.selection.toggle(index);
    RepaintIndex(wib, index);
    ShowSelectionInfo(wib);
}

void OpenFocusEntry(WibState& wib) { OpenEntry(wib, wib.focusIndex); }

void ShowFoundEntry(WibState& wib, int index) {
    wib.selection.clear();
    if (!wib.selection.select(index)) return;
    const int pos = ScrollPosOf(wib), shown = ScrollToShow(wib.geo, index, pos, FullColumnsOf(wib));
    if (shown != pos) SetScrollPos(wib.fileListWnd, ScrollBarOf(wib), shown, TRUE);
}

void KeepRenameBoxOnItsFile(WibState& wib) {
    if (!wib.renaming[0]) return;
    const int index = wib.lists.findFile(wib.renaming);
    int column = 0, row = 0;
    if (index < 0 || !VisibleCell(wib.geo, index, ScrollPosOf(wib), FullColumnsOf(wib), &column, &row)) {
        // Its file is gone or out of sight: the box closes without renaming anything.
        wib.renaming[0] = '\0';
        HideRenameBox(wib);
        return;
    }
    PlaceRenameBox(wib, column, row);
}
