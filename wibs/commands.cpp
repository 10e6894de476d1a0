/*
 * Carries out the wib's menu commands, keys and typed characters. Tables elsewhere decide what a
 * key, character or option means, and the functions here act on that answer by changing the
 * WibState and then bringing the listing, menu marks and other wibs in line. Several commands do
 * not finish the work themselves but send the main window another command or key, so one action
 * has one path. Where settings, sort order and selection change together the order of steps
 * matters, because the selection, click and focus are indexes into the sorted lists.
 */
#include "commands.h"

#include <cstring>
#include <vector>

#include "attrib_commands.h"
#include "createdir_dialog.h"
#include "crypt_dialog.h"
#include "file_list.h"
#include "file_routines.h"
#include "find_steps.h"
#include "key_table.h"
#include "operation_steps.h"
#include "peer_sync.h"
#include "settings_dialog.h"
#include "suite_facts.h"
#include "viewer_dialog.h"
#include "wib_text.h"
#include "wib_window.h"
#include "wibs_ids.h"

namespace {

// Each mark is set or cleared outright, so the result does not depend on how the menu looked
// before.
void SetMarks(HMENU menu, const std::vector<MenuMark>& marks) {
    for (const MenuMark& m : marks)
        CheckMenuItem(menu, m.command, MF_BYCOMMAND | (m.checked ? MF_CHECKED : MF_UNCHECKED));
}

// WibCommand does not handle CMD_REFRESH and returns false for it; the main window has to act on
// it. The send returns only after that.
void SendRefresh(const WibState& wib) { SendMessageA(wib.mainWnd, WM_COMMAND, CMD_REFRESH, 0); }

// After entering a directory: the icon form shows its letter, the open form its listing.
void ShowNewDirectory(WibState& wib) {
    if (wib.iconic)
        InvalidateRect(wib.mainWnd, nullptr, TRUE);
    else
        RefreshListing(wib, true);
}

// The path of the only selected entry when it is a file; false otherwise.
bool SingleFilePath(const WibState& wib, char* path, size_t cap, const DirEntry** entry = nullptr) {
    // None or several selected entries count as no file, so the single-file commands then do
    // nothing.
    if (wib.selection.count() != 1) return false;
    const int index = wib.selection.items()[0];
    if (!wib.lists.isFileIndex(index)) return false;
    const DirEntry* e = wib.lists.entryAt(index);
    // The pointer leads into the wib's own lists, so it must be used before the listing is read
    // again.
    if (entry) *entry = e;
    return JoinEntryPath(wib.driveLetter, wib.curDir, e->name, path, cap);
}

// --- Commands ---------------------------------------------------------------------

void Wib_ToggleOption(WibState& wib, int id) {
    // ToggleOption changes the settings or the sort key itself and reports what has to follow. The
    // menu bar comes first, so that a menu just attached gets its marks, and the refresh comes
    // last, when everything else is settled.
    const ToggleOutcome o = ToggleOption(id, wib.settings, wib.sortKey);
    if (o.menuChanged && !wib.iconic) AttachMenu(wib, wib.settings.showMenu != 0);
    UpdateMenuMarks(wib, o.group);
    if (o.infoFormat) ShowInfo(wib, o.infoFormat, o.on ? "on" : "off");
    TellOtherWibs(wib, o.tell);
    if (o.refresh) SendRefresh(wib);
}

void Wib_Duplicate(WibState& wib) {
    if (wib.iconic) {
        // The icon form's Ctrl+D closes the wib; nothing of it is left to duplicate.
        SendMessageA(wib.mainWnd, WM_CLOSE, 0, 0);
        return;
    }
    // With no single file selected, or a path that cannot be joined, nothing happens.
    char source[kWibPathMax];
    if (SingleFilePath(wib, source, sizeof source)) DuplicateFile(wib, source);
}

void Wib_View(WibState& wib) {
    char path[kWibPathMax];
    if (SingleFilePath(wib, path, sizeof path)) RunViewerDialog(InstanceOf(wib.mainWnd), wib.mainWnd, path);
}

// Read-only files are not offered: the user is told why nothing opens. A
// transformed file has a new time, so the listing is read again.
void Wib_Crypt(WibState& wib, bool encrypt) {
    char path[kWibPathMax];
    const DirEntry* entry = nullptr;
    if (!SingleFilePath(wib, path, sizeof path, &entry)) return;
    if (entry->attrib & kAttrReadOnly) {
        ShowInfo(wib, "%s is read-only", entry->name);
        return;
    }
    // Only a finished run refreshes the list; a dialog left any other way keeps the listing and
    // its selection.
    if (RunCryptDialog(InstanceOf(wib.mainWnd), wib.mainWnd, encrypt, path) == CryptOutcome::Done) SendRefresh(wib);
}

// One stamp for all selected files; directories are left alone.
void Wib_Touch(WibState& wib) {
    if (wib.selection.empty()) return;
    // Taken once before the loop, so that a long run does not spread the files over different
    // times.
    const DosStamp stamp = DosStampNow();
    for (int index : wib.selection.items()) {
        if (!wib.lists.isFileIndex(index)) continue;
        char path[kWibPathMax];
        // A file whose path cannot be joined is passed over, and the others are still stamped.
        if (JoinEntryPath(wib.driveLetter, wib.curDir, wib.lists.entryAt(index)->name, path, sizeof path))
            TouchFile(path, stamp);
    }
    SendRefresh(wib);
}

void Wib_CreateDir(WibState& wib) {
    // The limit counts characters, so one more is needed for the end mark.
    char name[CREATEDIR_NAME_LIMIT + 1];
    if (!RunCreateDirDialog(InstanceOf(wib.mainWnd), wib.mainWnd, name, sizeof name)) return;
    // A name, not a path: the directory is made in the wib's own directory.
    switch (CreateNewDirectory(wib.driveLetter, wib.curDir, name).status) {
    case NameOpStatus::Done: RefreshListing(wib, true); break;
    case NameOpStatus::BadName: ShowInfo(wib, "Not a directory name: %s", name); break;
    case NameOpStatus::TooLong: ShowInfo(wib, "Path too long: %s", name); break;
    case NameOpStatus::Failed: break;  // a failed creation shows nothing
    }
}

// The same entries stay selected, and the click and the focus stay on theirs, so
// that every command acts on what is highlighted.
void ResortKeepingSelection(WibState& wib) {
    // moved gives the new index for each old one. With moved = {2, 0, 1} a focus on entry 1 goes
    // to entry 0, and the entry that was 0 is now 2. An index of -1, or one outside the map,
    // becomes -1.
    std::vector<int> moved;
    if (wib.lists.sortLists(wib.sortKey, &moved)) {
        wib.selection.remap(moved);
        auto follow = [&moved](int& index) {
            index = index >= 0 && static_cast<size_t>(index) < moved.size() ? moved[static_cast<size_t>(index)] : -1;
        };
        follow(wib.clickIndex);
        follow(wib.focusIndex);
        return;
    }
    // Without the map the old indexes would point at other entries, so they are all dropped rather
    // than let a command act on the wrong file. The message appears only if there was a selection
    // to lose.
    const bool hadSelection = !wib.selection.empty();
    wib.selection.clear();
    wib.clickIndex = wib.focusIndex = -1;
    if (hadSelection) ShowInfo(wib, "Selection cleared: not enough memory to keep it across the sort");
}

void ApplyAcceptedSettings(WibState& wib, int sortKeyBefore) {
    // The chosen font goes into the settings first, since they are written out on the next line.
    ListFontToSettings(wib);
    WriteSettings(wib.settings);
    CreateListFont(wib);
    // Sorting comes before the colours and the redraw, so that both work on the final order. With
    // an unchanged key the selection is left alone.
    if (wib.sortKey != sortKeyBefore) ResortKeepingSelection(wib);
    ComputeListColours(wib);
    UpdateScrollRangeForClient(wib);
    TellOtherWibs(wib, AcceptedSettingsValues(wib.settings));
    // The menu command turns it back, shows or removes the menu bar and tells the others.
    wib.settings.showMenu = !wib.settings.showMenu;
    // The command toggles the option, so the value was flipped just before: an accepted 1 becomes
    // 0 above and 1 again here. Without the flip the menu would end up the opposite of what was
    // chosen.
    SendMessageA(wib.mainWnd, WM_COMMAND, CMD_SHOW_MENU, 0);
    TellOtherWibsFont(wib);
    InvalidateRect(wib.fileListWnd, nullptr, TRUE);
    // Paints at once instead of waiting for the next idle moment.
    UpdateWindow(wib.fileListWnd);
}

// The dialog, then closing, nothing, or applying the accepted values.
void Wib_Settings(WibState& wib) {
    // The dialog works on copies, so leaving it without accepting changes nothing in the wib.
    SettingsDialogData data{DialogValuesFrom(wib.settings, wib.columns, wib.sortKey), wib.listFont};
    const INT_PTR result = RunSettingsDialog(InstanceOf(wib.mainWnd), wib.mainWnd, data);
    if (result == SETTINGS_EXIT) {
        SendMessageA(wib.mainWnd, WM_CLOSE, 0, 0);
        return;
    }
    if (result != SETTINGS_ACCEPTED) return;
    // Kept before the accepted values overwrite it, as the only way to tell whether a new sort is
    // needed.
    const int sortKeyBefore = wib.sortKey;
    AcceptDialogValues(data.values, wib.settings, wib.columns, wib.sortKey);
    wib.listFont = data.font;
    ApplyAcceptedSettings(wib, sortKeyBefore);
}

// --- Keys -------------------------------------------------------------------------

// Makes the path current with the critical-error boxes off.
bool EnterQuietly(const char* path) {
    // The guard covers only this call. With an empty drive Windows would otherwise put up its own
    // error box.
    ErrorModeGuard quiet;
    return SetCurrentDirectoryA(path) != FALSE;
}

void Wib_SwapWithPrevious(WibState& wib) {
    char target[kWibPathMax];
    static_assert(sizeof target == sizeof wib.prevDir, "the copy fits");
    CopyText(target, wib.prevDir);  // entering it replaces prevDir
    // Tried first, so that a directory that has gone or cannot be reached gives the message and
    // leaves the wib where it is.
    if (!EnterQuietly(target)) {
        MessageBoxA(wib.mainWnd, "a mouse!", "Eeeeeek", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (GoToDirectory(wib, target)) ShowNewDirectory(wib);
}

void Wib_GoToDrive(WibState& wib, char letter) {
    // No backslash follows the colon: to Windows this names the drive's current directory, not its
    // root, which Wib_GoToRoot spells out.
    const char drive[3] = {letter, ':', '\0'};
    if (GoToDirectory(wib, drive)) ShowNewDirectory(wib);
}

void Wib_GoToRoot(WibState& wib) {
    const char root[4] = {wib.driveLetter[0], ':', '\\', '\0'};
    if (!EnterQuietly(root)) {
        MessageBoxA(wib.mainWnd, "Could not change directory!", "Error", MB_OK);
        return;
    }
    // Noted only once the root is known to be reachable, and before GoToDirectory replaces curDir,
    // so that swapping back leads to the directory just left.
    FormatDirText(wib.driveLetter, wib.curDir, wib.prevDir, sizeof wib.prevDir);
    if (GoToDirectory(wib, root)) ShowNewDirectory(wib);
}

}  // namespace

// Help files are looked for first: the help program waits a long time on a missing one.
void ShowHelp(const WibState& wib, unsigned command, unsigned long data) {
    char path[MAX_PATH];
    if (!FindHelpFile(kHelpFile, path, sizeof path)) {
        ShowInfo(wib, "Help file %s not found", kHelpFile);
        return;
    }
    WinHelpA(wib.mainWnd, path, command, data);
}

void UpdateMenuMarks(const WibState& wib, MarkGroup group) {
    // A hidden menu is not kept up to date, so its marks have to be set again when it is shown.
    if (!wib.settings.showMenu || !wib.menu || group == MarkGroup::None) return;
    SetMarks(wib.menu, MarksFor(group, wib.settings, wib.columns, wib.sortKey));
}

// True means the id was taken, even if the command then found nothing to do. False leaves it to
// the caller.
bool WibCommand(WibState& wib, int id) {
    switch (id) {
    case CMD_SETTINGS: Wib_Settings(wib); return true;
    case CMD_HELP: ShowHelp(wib, HELP_INDEX, 0); return true;
    case CMD_DUPLICATE: Wib_Duplicate(wib); return true;
    case CMD_GROUP_ATTRIBS: EditGroupAttributes(wib); return true;
    case CMD_FIND: OpenFindDialog(wib); return true;
    case CMD_VIEW: Wib_View(wib); return true;
    // Sent as the Insert key, and delete below as the Delete key, so that menu and keyboard share
    // one path and its conditions.
    case CMD_CREATE_DIR: SendMessageA(wib.mainWnd, WM_KEYDOWN, kKeyInsert, 0); return true;
    case CMD_DELETE: SendMessageA(wib.mainWnd, WM_KEYDOWN, kKeyDelete, 0); return true;
    case CMD_ENCRYPT: Wib_Crypt(wib, true); return true;
    case CMD_DECRYPT: Wib_Crypt(wib, false); return true;
    case CMD_TOUCH: Wib_Touch(wib); return true;
    case CMD_CONFIRM_DELETE:
    case CMD_CONFIRM_COPY:
    case CMD_CONFIRM_MOVE:
    case CMD_CONFIRM_OVERWRITE:
    case CMD_CONFIRM_OVERNEW:
    case CMD_CONFIRM_DELDIR:
    case CMD_SORT_DATE:
    case CMD_SORT_SIZE:
    case CMD_SORT_EXT:
    case CMD_SORT_NAME:
    case CMD_SHOW_COLOUR:
    case CMD_SHOW_READONLY:
    case CMD_SHOW_HIDDEN:
    case CMD_SHOW_SYSTEM:
    case CMD_SHOW_MENU: Wib_ToggleOption(wib, id); return true;
    default: return false;
    }
}

void WibKeyDown(WibState& wib, unsigned virtualKey) {
    // The form and whether anything is selected are part of the decision, so a key can mean
    // different things in the icon form and the open one.
    switch (KeyDownActionFor(virtualKey, wib.iconic, !wib.selection.empty())) {
    case KeyDownAction::StartDelete: StartDelete(wib); break;
    case KeyDownAction::CreateDir: Wib_CreateDir(wib); break;
    // A negative key state means Shift is down, as of the message being handled.
    case KeyDownAction::MoveFocus: MoveListFocus(wib, virtualKey, GetKeyState(VK_SHIFT) < 0); break;
    case KeyDownAction::OpenFocus: OpenFocusEntry(wib); break;
    case KeyDownAction::None: break;
    }
}

void WibChar(WibState& wib, unsigned character) {
    // The last argument tells whether there is a previous directory at all, so that the swap is
    // not asked for with an empty path.
    const CharCommand c = CharCommandFor(character, wib.driveLetter[0], wib.driveCount, wib.prevDir[0] != '\0');
    switch (c.action) {
    case CharAction::SwapWithPrevious: Wib_SwapWithPrevious(wib); break;
    case CharAction::GoToDrive: Wib_GoToDrive(wib, c.drive); break;
    case CharAction::GoToRoot: Wib_GoToRoot(wib); break;
    case CharAction::ToggleFocus:
        // The icon form shows no list, so there is no visible focus to toggle.
        if (!wib.iconic) ToggleFocusEntry(wib);
        break;
    case CharAction::None: break;
    }
}
