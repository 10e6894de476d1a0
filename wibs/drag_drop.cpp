/*
 * Drags the selected list entries with the mouse onto other windows of the suite.
 * FileList_DragMove starts the drag once the pointer has moved enough and then gives feedback on
 * further moves; FileList_Drop or FileList_CancelDrag ends it. The window under the pointer is
 * looked up anew at the drop and handled by its application type. Windows talk through suite
 * messages, with text carried in shared blocks, and wib.drag keeps the cursor, the last flashed
 * window and the target between calls.
 */
#include "drag_drop.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "drag_rules.h"
#include "file_routines.h"
#include "operation_steps.h"
#include "suite.h"
#include "wib_text.h"
#include "wib_window.h"

namespace {

HCURSOR DragCursor(const WibState& wib) { return wib.selection.count() == 1 ? wib.drag.oneFile : wib.drag.manyFiles; }

// The name of the only selected entry when it is a file; null otherwise.
const char* SingleFileName(const WibState& wib) {
    // The count is tested first, so items()[0] is read only when there is an entry.
    if (wib.selection.count() != 1 || !wib.lists.isFileIndex(wib.selection.items()[0])) return nullptr;
    return wib.lists.entryAt(wib.selection.items()[0])->name;
}

// The directory a wib answers to code 103; "" when it gives none.
std::string AskDropDir(HWND target) {
    SharedBlock block(kPathBlockSize);
    if (!block) return "";
    SuiteSend(target, UMC_GET_DROP_DIR, block.token());
    // strnlen keeps the read inside the block even if the answer has no terminator.
    return std::string(block.data(), strnlen(block.data(), block.size()));
}

void FlashOff(const WibState& wib, HWND window) {
    // This wib's own window is never flashed; as lastFlashed it stands for "none yet".
    if (window && window != wib.mainWnd) FlashWindow(window, FALSE);
}

// Scrolls by at most one line per call, vertically in detail mode and sideways otherwise. It is
// driven by mouse moves, so a resting pointer does not scroll.
void ScrollNearEdges(WibState& wib, int x, int y) {
    RECT client;
    GetClientRect(wib.fileListWnd, &client);
    const int bar = wib.geo.detailMode ? SB_VERT : SB_HORZ;
    const int step = AutoScrollStep(wib.geo, x, y, client.right, client.bottom, GetScrollPos(wib.fileListWnd, bar));
    if (step == 0) return;
    SendMessageA(wib.fileListWnd, wib.geo.detailMode ? WM_VSCROLL : WM_HSCROLL, step < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

void ShowOverWib(WibState& wib, HWND target, POINT screen, bool ctrl) {
    // Sent before AskDropDir, so the target has the pointer's position by the time it is asked for
    // its directory.
    SuiteSend(target, UMC_HILITE_AT, SuitePackPoint(screen));
    // FlashWindow with TRUE inverts the caption, so it is called when the target changes and not
    // on every move, which would make the caption flicker.
    if (target != wib.drag.lastFlashed) {
        if (target != wib.mainWnd) FlashWindow(target, TRUE);
        FlashOff(wib, wib.drag.lastFlashed);
        wib.drag.lastFlashed = target;
    }
    std::string dir = AskDropDir(target);
    LowerName(dir.data());
    ShowInfo(wib, "%s to %s", DropMoves(dir, wib.driveLetter[0], ctrl) ? "Move" : "Copy", dir.c_str());
}

void DragOver(WibState& wib, int x, int y, bool ctrl) {
    SetCursor(DragCursor(wib));
    ScrollNearEdges(wib, x, y);
    POINT screen{x, y};
    ClientToScreen(wib.fileListWnd, &screen);
    HWND target = SuiteFindDropTarget(screen);
    wib.drag.dropTarget = target;
    const char* single = SingleFileName(wib);
    if (!target) {
        // A single file can become a launcher button on the desktop; a directory or several
        // entries cannot.
        if (single)
            ShowInfo(wib, "Drop to zindle %s", single);
        else
            ShowInfo(wib, "Not on wib");
        return;
    }
    SharedBlock feedback(kDropHintBlockSize);
    switch (SuiteAppType(target)) {
    // ShowOverWib writes its own line and so bypasses the shared feedback below.
    case APP_WIB: ShowOverWib(wib, target, screen, ctrl); return;
    case APP_TRASH: feedback.setText("Drop here to delete"); break;
    case APP_ZINDLE_BUTTON:
    case APP_DROP_CONTAINER:
        // The block works both ways: it takes the file name to the target, and whatever it holds
        // after the call is shown as the hint.
        if (single && feedback) {
            feedback.setText(single);
            SuiteSend(target, UMC_DROP_HINT, feedback.token());
        }
        break;
    case APP_NO_DROP: feedback.setText("Not on ME!"); break;
    default: feedback.setText("Unknown application"); break;
    }
    if (feedback && feedback.data()[0]) {
        const std::string text(feedback.data(), strnlen(feedback.data(), feedback.size()));
        // Passed as an argument and not as the format, so a percent sign in a file name stays
        // plain text.
        ShowInfo(wib, "%s", text.c_str());
    }
}

// Deselects and repaints the directories that were taken out of a drop on themselves.
void Deselect(WibState& wib, const std::vector<std::string>& names) {
    // The inner loop walks a copy of the items, because deselect changes the selection while it
    // runs.
    for (const std::string& name : names)
        for (int index : std::vector<int>(wib.selection.items()))
            if (wib.lists.isDirIndex(index) && name == wib.lists.entryAt(index)->name) wib.selection.deselect(index);
    InvalidateRect(wib.fileListWnd, nullptr, FALSE);
}

// True when a copy started: its end turns the flash off and clears the highlight.
bool DropOnWib(WibState& wib, HWND target, bool ctrl) {
    const std::string answer = ResolveDropDir(AskDropDir(target));
    char own[kWibPathMax];
    if (!FormatDirText(wib.driveLetter, wib.curDir, own, sizeof own)) return false;
    if (answer.empty()) {
        ShowInfo(wib, "The target gave no directory: nothing was done");
        FlashOff(wib, target);
        return false;
    }
    // A drop on this wib's own directory does nothing; the comparison ignores case, as Windows
    // paths do, so "C:\DOS" equals "c:\dos".
    if (_stricmp(answer.c_str(), own) == 0 || !SetWibDirectory(wib.driveLetter, wib.curDir)) {
        FlashOff(wib, target);
        return false;
    }
    const bool move = DropMoves(answer, wib.driveLetter[0], ctrl);
    std::string srcDir;
    if (!WibDirWithBackslash(wib, &srcDir)) return false;
    const std::string dstDir = WithTrailingBackslash(answer);
    std::vector<OpItem> items = SelectedItems(wib);
    // TakeOutSelfDrops shortens items itself and returns the names it removed, so the list can be
    // empty afterwards although entries were selected. It has to run before items is moved into
    // StartCopyOrMove.
    Deselect(wib, TakeOutSelfDrops(items, srcDir, dstDir));
    if (items.empty()) {
        FlashOff(wib, target);
        return false;
    }
    const bool started = StartCopyOrMove(wib, move, std::move(items), dstDir, target);
    // A started copy leaves the flash on and returns true, which also holds back the caller's
    // clearing of highlights. A move, or a start that failed, is cleaned up at once.
    if (!started || move) FlashOff(wib, target);
    return started && !move;
}

void DropOnTrash(WibState& wib, HWND trash) {
    if (!SetWibDirectory(wib.driveLetter, wib.curDir)) return;
    // Begin, one message per file and a final flush form one sequence; a file whose path does not
    // fit is reported and skipped without breaking it.
    SuiteSend(trash, UMC_TRASH_BEGIN, 0);
    SharedBlock block(kPathBlockSize);
    for (int index : wib.selection.items()) {
        if (!wib.lists.isFileIndex(index) || !block) continue;  // directories stay
        char path[kWibPathMax];
        if (!JoinEntryPath(wib.driveLetter, wib.curDir, wib.lists.entryAt(index)->name, path, sizeof path) ||
            strlen(path) >= block.size()) {
            ShowInfo(wib, "Path too long, not handed over: %s", wib.lists.entryAt(index)->name);
            continue;
        }
        // One block is rewritten for each file, which relies on the trash having read it when
        // SuiteSend returns.
        block.setText(path);
        ShowInfo(wib, "Trashing %s", path);
        SuiteSend(trash, UMC_TRASH_FILE, block.token());
    }
    ShowInfo(wib, "Flush!");
    SuiteSend(trash, UMC_TRASH_FLUSH, 0);
    // Relists after the flush, when the handed-over files may be gone from the directory.
    SuiteSend(wib.mainWnd, UMC_RELIST, 1);
}

void DropOnButton(const WibState& wib, HWND button) {
    const char* name = SingleFileName(wib);
    char path[kWibPathMax];
    if (!name || !JoinEntryPath(wib.driveLetter, wib.curDir, name, path, sizeof path)) return;
    SharedBlock block(kPathBlockSize);
    // A path of block.size() - 1 characters still fits, with its terminator.
    if (!block || strlen(path) >= block.size()) return;
    block.setText(path);
    SuiteSend(button, UMC_SET_TARGET, block.token());
}

// A new launcher button for the file at the drop point; the launcher may not be there.
void DropOnDesktop(const WibState& wib) {
    const char* name = SingleFileName(wib);
    char workDir[kWibPathMax];
    // The empty name makes JoinEntryPath give the directory itself, used as the launcher's working
    // directory.
    if (!name || !JoinEntryPath(wib.driveLetter, wib.curDir, "", workDir, sizeof workDir)) return;
    const std::string dir = LauncherDirText(wib.driveLetter, wib.curDir);
    const std::string args = LauncherArguments(wib.drag.dropPoint.x, wib.drag.dropPoint.y, dir, name);
    ErrorModeGuard quiet;
    // The result is not looked at, so without a launcher the drop has no effect.
    ShellExecuteA(wib.mainWnd, "open", "zindle.exe", args.c_str(), workDir, SW_SHOWNORMAL);
}

void EndDrag(WibState& wib) {
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: a FileList_CancelDrag
    // reached from there finds no drag and returns.
    wib.drag.dragging = false;
    SetCursor(wib.drag.saved ? wib.drag.saved : LoadCursorA(nullptr, IDC_ARROW));
    if (GetCapture() == wib.fileListWnd) ReleaseCapture();
}

}  // namespace

void FileList_DragMove(WibState& wib, int pressIndex, POINT press, int x, int y, WPARAM keys) {
    if (!(keys & (MK_LBUTTON | MK_MBUTTON)) || wib.selection.empty()) return;
    // Dragging with the middle button counts as holding Ctrl.
    const bool ctrl = (keys & (MK_CONTROL | MK_MBUTTON)) != 0;
    if (wib.drag.dragging) {
        DragOver(wib, x, y, ctrl);
        return;
    }
    // The scroll position is needed to turn the pointer's place into an entry index, which
    // DragStarts weighs together with the distance from the press.
    const int scroll = GetScrollPos(wib.fileListWnd, wib.geo.detailMode ? SB_VERT : SB_HORZ);
    const int index = HitTest(wib.geo, x, y, scroll, wib.lists.totalCount()).index;
    if (!DragStarts(pressIndex, press.x, press.y, index, x, y)) return;
    // SetCursor returns the cursor it replaces; EndDrag puts that one back.
    wib.drag.saved = SetCursor(DragCursor(wib));
    wib.drag.dragging = true;
    wib.drag.lastFlashed = wib.mainWnd;
    wib.drag.dropTarget = nullptr;
    // With the capture, moves and the button's release arrive even outside the list, where the
    // drop targets are.
    SetCapture(wib.fileListWnd);
}

void FileList_Drop(WibState& wib, int x, int y, WPARAM keys) {
    // Comes first, so that whatever the drop sets off runs without the mouse capture.
    EndDrag(wib);
    POINT screen{x, y};
    ClientToScreen(wib.fileListWnd, &screen);
    wib.drag.dropPoint = screen;
    HWND target = SuiteFindDropTarget(screen);
    wib.drag.dropTarget = target;
    // Clears a window flashed by an earlier move but not dropped on; a flashed target is left to
    // DropOnWib.
    if (wib.drag.lastFlashed != target) FlashOff(wib, wib.drag.lastFlashed);
    bool broadcast = true;
    if (!target) {
        DropOnDesktop(wib);
    } else {
        switch (SuiteAppType(target)) {
        // A copy that started keeps the highlight until its end, so the clearing below is skipped
        // for it alone.
        case APP_WIB: broadcast = !DropOnWib(wib, target, (keys & MK_CONTROL) != 0); break;
        case APP_TRASH: DropOnTrash(wib, target); break;
        case APP_ZINDLE_BUTTON: DropOnButton(wib, target); break;
        default: break;
        }
    }
    // No wib keeps a directory highlighted, this one included.
    if (broadcast) {
        SuiteBroadcast(wib.mainWnd, g_suiteMessage, UMC_CLEAR_HILITE, 0);
        SuiteSend(wib.mainWnd, UMC_CLEAR_HILITE, 0);
    }
}

void FileList_CancelDrag(WibState& wib) {
    if (!wib.drag.dragging) return;
    EndDrag(wib);
    // lastFlashed was set when the drag began, so this turns off the one window still flashed, or
    // nothing.
    FlashOff(wib, wib.drag.lastFlashed);
    SuiteBroadcast(wib.mainWnd, g_suiteMessage, UMC_CLEAR_HILITE, 0);
    SuiteSend(wib.mainWnd, UMC_CLEAR_HILITE, 0);
}
