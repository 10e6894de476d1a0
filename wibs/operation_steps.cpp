/*
 * Connects the stepwise file operation held in the wib to its windows. A start collects the items
 * and the source directory, creates the Confirm dialog on first use and hands over to the
 * operation, which then advances with each step message or answer that reaches the file list.
 * Questions go out as message boxes and progress goes to the dialog. The end refreshes listings
 * and clears the stored target. Duplicating a file bypasses all this and copies in one call.
 */
#include "operation_steps.h"

#include <cstring>

#include "confirm_dialog.h"
#include "confirm_dialog_ids.h"
#include "duplicate_dialog.h"
#include "file_routines.h"
#include "suite.h"
#include "wib_text.h"
#include "wib_window.h"
#include "wibs_ids.h"

namespace {

// The questions of the file routines as message boxes. While one is open the Confirm
// dialog takes no clicks: its answers belong to the step that asks.
class WibAsk : public FileAsk {
public:
    explicit WibAsk(const WibState& wib) : wib_(wib) {}
    bool askYesNo(const char* caption, const char* text, AskIcon icon) override {
        const UINT style = MB_YESNO | (icon == AskIcon::Question      ? MB_ICONQUESTION
                                       : icon == AskIcon::Exclamation ? MB_ICONEXCLAMATION
                                                                      : 0);
        // Just IDYES counts as consent; a box that could not be shown returns 0 and so reads as
        // No.
        return box(caption, text, style) == IDYES;
    }
    void tell(const char* caption, const char* text) override { box(caption, text, MB_OK); }
    void info(const char* text) override { ShowInfo(wib_, "%s", text); }

private:
    // Owned by the window that was active (the main window for the Confirm dialog, which
    // the box disables), and that window active again afterwards.
    int box(const char* caption, const char* text, UINT style) {
        HWND active = GetActiveWindow();
        HWND owner = active && active != wib_.confirmDlg ? active : wib_.mainWnd;
        // Remembered so that a dialog that was already disabled is not enabled afterwards.
        const bool dialogOn = wib_.confirmDlg && IsWindowEnabled(wib_.confirmDlg);
        if (dialogOn) EnableWindow(wib_.confirmDlg, FALSE);
        const int answer = MessageBoxA(owner, text, caption, style);
        if (dialogOn) EnableWindow(wib_.confirmDlg, TRUE);
        // Messages are handled while the box is open, so the window may have been destroyed by
        // now.
        if (active && IsWindow(active)) SetActiveWindow(active);
        return answer;
    }
    const WibState& wib_;
};

// The operation as the user sees it: the Confirm dialog, then the end in the info bar.
class WibView : public OperationView {
public:
    explicit WibView(WibState& wib) : wib_(wib) {}
    void showMode(OpKind kind) override {
        toDialog(kind == OpKind::Copy ? UM_CONFIRM_COPY : kind == OpKind::Move ? UM_CONFIRM_MOVE : UM_CONFIRM_DELETE);
    }
    void showOverwrite() override { toDialog(UM_CONFIRM_OVERWRITE); }
    void showSource(const char* path) override { toDialog(UM_CONFIRM_SOURCE, 0, reinterpret_cast<LPARAM>(path)); }
    void showTarget(const char* path) override { toDialog(UM_CONFIRM_TARGET, 0, reinterpret_cast<LPARAM>(path)); }
    void progressStart(uint64_t steps) override { toDialog(UM_PROGRESS_START, static_cast<WPARAM>(steps)); }
    void progressStep(uint64_t steps) override { toDialog(UM_PROGRESS_STEP, static_cast<WPARAM>(steps)); }
    void progressEnd() override { toDialog(UM_PROGRESS_END); }
    // A copy leaves the source directory unchanged, so just a move or delete rereads the wib's own
    // listing, and not while it is iconic. The target is told after a copy, or after a move into
    // another window; a move into the wib itself relies on its own refresh. A delete has no
    // target.
    void finished(OpKind kind, uint64_t copiedBytes, uint64_t elapsedMs) override {
        HWND target = wib_.opTarget;
        // Taken out of the wib before any message goes out, so a handler run by the sends below
        // finds no target of a finished operation.
        wib_.opTarget = nullptr;
        const bool targetThere = target && IsWindow(target);
        if (kind != OpKind::Copy && !wib_.iconic) RefreshListing(wib_, true);
        if (targetThere && (kind == OpKind::Copy || (kind == OpKind::Move && target != wib_.mainWnd)))
            SuiteSend(target, UMC_RELIST, 1);
        if (kind == OpKind::Copy) ShowInfo(wib_, "%s", CopyReport(copiedBytes, elapsedMs).c_str());
        if (wib_.confirmDlg) ShowWindow(wib_.confirmDlg, SW_HIDE);
        if (targetThere && target != wib_.mainWnd) FlashWindow(target, FALSE);
    }

private:
    // Without a dialog the view's messages are dropped. SendMessageA returns after the dialog has
    // handled the message, so the path pointers are valid throughout that handling.
    void toDialog(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        if (wib_.confirmDlg) SendMessageA(wib_.confirmDlg, message, wParam, lParam);
    }
    WibState& wib_;
};

// An unknown button number falls to Stop, so it can never pass for a Yes.
ConfirmAnswer AnswerOf(int button) {
    switch (button) {
    case IDC_CONFIRM_YES: return ConfirmAnswer::Yes;
    case IDC_CONFIRM_YES_ALL: return ConfirmAnswer::YesToAll;
    case IDC_CONFIRM_NO: return ConfirmAnswer::No;
    default: return ConfirmAnswer::Stop;
    }
}

// Returns true once the operation has accepted the items. The running check has to come first,
// because opTarget is a single field and a second start would overwrite the target of the first.
bool StartOperation(WibState& wib, OpKind kind, std::vector<OpItem> items, const std::string& dstDir, HWND target) {
    if (wib.operation.running()) {
        ShowInfo(wib, "Another operation is still running");  // and keeps its own target
        return false;
    }
    std::string srcDir;
    WibAsk ask(wib);
    if (!WibDirWithBackslash(wib, &srcDir)) {
        ReportDirError(wib, ERROR_FILENAME_EXCED_RANGE);  // refused, never cut
        return false;
    }
    // Hidden until the operation shows it; its buttons answer to the list, where the steps run.
    if (!wib.confirmDlg) wib.confirmDlg = CreateConfirmDialog(InstanceOf(wib.mainWnd), wib.mainWnd, wib.fileListWnd);
    // Stored before the start, because the view passed to it reads the target from the wib when
    // the operation finishes. A refused start clears it again.
    wib.opTarget = target;
    WibView view(wib);
    if (wib.operation.start(kind, std::move(items), srcDir.c_str(), dstDir.c_str(), ask, view)) return true;
    wib.opTarget = nullptr;
    return false;
}

}  // namespace

// The ask and view objects are made anew for each message; they hold just a reference to the wib,
// so whatever must last between steps lives in the wib and its operation.
LRESULT FileList_OnOperationStep(WibState& wib, UINT message) {
    WibAsk ask(wib);
    WibView view(wib);
    return wib.operation.onStep(message, ask, view);
}

void FileList_OnConfirmAnswer(WibState& wib, int button) {
    WibAsk ask(wib);
    WibView view(wib);
    wib.operation.answer(AnswerOf(button), ask, view);
}

std::vector<OpItem> SelectedItems(const WibState& wib) {
    std::vector<OpItem> items;
    for (int index : wib.selection.items()) {
        const DirEntry* e = wib.lists.entryAt(index);
        // An index without an entry is skipped. So is "..", which names the parent, and an
        // operation on it would reach outside the listed directory.
        if (!e || (wib.lists.isDirIndex(index) && strcmp(e->name, "..") == 0)) continue;
        items.push_back(OpItem{e->name, wib.lists.isDirIndex(index), e->size});
    }
    return items;
}

bool WibDirWithBackslash(const WibState& wib, std::string* out) {
    char dir[kWibPathMax];
    // Joining an empty name yields the directory with its closing backslash. On failure out keeps
    // its old value.
    if (!JoinEntryPath(wib.driveLetter, wib.curDir, "", dir, sizeof dir)) return false;
    *out = dir;
    return true;
}

bool StartCopyOrMove(WibState& wib, bool move, std::vector<OpItem> items, const std::string& dstDir, HWND target) {
    return StartOperation(wib, move ? OpKind::Move : OpKind::Copy, std::move(items), dstDir, target);
}

void StartDelete(WibState& wib) { StartOperation(wib, OpKind::Delete, SelectedItems(wib), "", nullptr); }

void AbandonOperation(WibState& wib) { wib.operation.abandon(); }

// Each early return leaves the disk as it was, up to the overwrite question. The name is trimmed
// and checked before it is joined to the directory.
void DuplicateFile(WibState& wib, const char* source) {
    char entered[kWibPathMax];
    if (!CopyText(entered, source)) return;
    if (!RunDuplicateDialog(InstanceOf(wib.mainWnd), wib.mainWnd, source, entered, sizeof entered)) return;
    // Only the name counts: a duplicate always lands in the wib's own directory.
    const char* cut = strrchr(entered, '\\');
    char name[kWibPathMax];
    // With the wib in c:\tmp, an entry of "d:\a\new.txt" gives "new.txt" and so the target
    // "c:\tmp\new.txt".
    CopyText(name, cut ? cut + 1 : entered);
    TrimBlanks(name);
    const char* oldName = strrchr(source, '\\');
    oldName = oldName ? oldName + 1 : source;
    // A blank name ends the command quietly, as does the source's own name in whatever case, which
    // in the same directory would be the source itself.
    if (!name[0] || _stricmp(name, oldName) == 0) return;
    if (!IsPlainName(name)) {
        ShowInfo(wib, "Not a file name: %s", name);
        return;
    }
    char target[kWibPathMax];
    if (!JoinEntryPath(wib.driveLetter, wib.curDir, name, target, sizeof target)) {
        ShowInfo(wib, "Path too long: %s", name);
        return;
    }
    WibAsk ask(wib);
    ErrorModeGuard quiet;
    if (FileExists(target)) {
        char lower[kWibPathMax];
        CopyText(lower, target);
        LowerName(lower);
        const std::string question = std::string("File ") + lower + " already exists! Overwrite?";
        if (MessageBoxA(wib.mainWnd, question.c_str(), "Warning!", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        // The user's Yes is not enough: this check can still refuse, and then nothing is copied.
        if (!MayRemoveFile(target, ask)) return;
    }
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    const bool copied = CopyFile(source, target, ask);
    // Runs after a failed copy too, so the listing follows what is on the disk.
    RefreshListing(wib, true);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (!copied) ShowInfo(wib, "Error copying %s to %s", source, target);
}
