/*
 * Connects the modeless find dialog to one wib's file list. The dialog calls a host object, which
 * sends UM_FIND_START or UM_FIND_NEXT to the list window; the handlers then run the search one
 * step at a time and report through a view. The search itself lives in the wib between steps, so a
 * start must come before a next. Both handlers do nothing once the dialog is closed.
 */
#include "find_steps.h"

#include <cstring>
#include <new>

#include "commands.h"
#include "file_list.h"
#include "file_routines.h"
#include "operation_steps.h"
#include "win_guards.h"
#include "wib_window.h"
#include "wibs_ids.h"

namespace {

constexpr unsigned long kFindHelpContext = 101;

// "Find from:" of the wib's directory, "d:\path\"; empty, with the reason in the info
// bar, when it does not fit the field.
std::string FindFromText(const WibState& wib) {
    char text[FIND_FROM_LIMIT + 1];
    if (JoinEntryPath(wib.driveLetter, wib.curDir, "", text, sizeof text)) return text;
    ShowInfo(wib, "Too long for Find from: %s:%s", wib.driveLetter, wib.curDir);
    return "";
}

// The search as the user sees it: the dialog, the beeps, and the wib at each match.
class WibFindView : public FindView {
public:
    // Made on the stack for each step, so nothing that must last until the next step may be kept
    // here.
    explicit WibFindView(WibState& wib) : wib_(wib) {}
    void enableButtons(bool find, bool next, bool setDir) override { EnableFindButtons(g_findDlg, find, next, setDir); }
    void focusSpec() override { FocusFindSpec(g_findDlg); }
    void showFound(const char* path) override { ShowFindFound(g_findDlg, path); }
    void endBeep() override {
        ErrorModeGuard quiet;
        MessageBeep(MB_ICONHAND);
    }
    void matchBeep() override { MessageBeep(MB_ICONEXCLAMATION); }
    void showMatch(const char* dir, const char* name) override {
        if (!GoToDirectory(wib_, dir)) return;  // reported there; the search stays at the match
        RefreshListing(wib_, true);
        const EntryList& files = wib_.lists.fileList;
        for (int i = 0; i < files.count(); ++i) {
            if (_stricmp(files[i].name, name) == 0) {
                // The list index counts directories before files: with 4 directories, file 2 is
                // entry 6.
                ShowFoundEntry(wib_, wib_.lists.dirCount() + i);
                break;
            }
        }
        // ShowFoundEntry sets the selection and scroll position but paints no cells, so this
        // refresh has to follow it.
        RefreshListing(wib_, false);
    }

private:
    WibState& wib_;
};

class WibFindHost : public FindDialogHost {
public:
    explicit WibFindHost(WibState& wib) : wib_(wib) {}
    void findStart() override { SendMessageA(wib_.fileListWnd, UM_FIND_START, 0, 0); }
    void findNext() override { SendMessageA(wib_.fileListWnd, UM_FIND_NEXT, 0, 0); }
    std::string setDir(const char* dir) override {
        if (GoToDirectory(wib_, dir)) RefreshListing(wib_, true);
        // The search ends even when the directory could not be entered; the returned text is then
        // built from whatever directory the wib is in.
        stopSearch();
        return FindFromText(wib_);
    }
    void help() override { ShowHelp(wib_, HELP_CONTEXT, kFindHelpContext); }
    void closed() override {
        // Clearing the handle as well lets OpenFindDialog create a new dialog instead of
        // activating a dead window.
        stopSearch();
        g_findDlg = nullptr;
    }

private:
    void stopSearch() {
        wib_.find.reset();
        g_work.finding = false;
    }
    WibState& wib_;
};

}  // namespace

void OpenFindDialog(WibState& wib) {
    if (g_findDlg) {
        SetActiveWindow(g_findDlg);
        return;
    }
    // The host is kept in the wib and reused by later dialogs, because the dialog works through a
    // reference to it.
    if (!wib.findHost) wib.findHost.reset(new (std::nothrow) WibFindHost(wib));
    if (wib.findHost)
        g_findDlg = CreateFindDialog(InstanceOf(wib.mainWnd), wib.mainWnd, *wib.findHost, FindFromText(wib).c_str());
    if (!g_findDlg) ShowInfo(wib, "Could not open the find dialog");
}

LRESULT FileList_OnFindStart(WibState& wib) {
    // The old search is dropped before the texts are read, so a failed start leaves nothing of it
    // behind.
    wib.find.reset();
    if (!g_findDlg) return 0;
    WibFindView view(wib);
    char root[FIND_FROM_LIMIT + 1], pattern[FIND_SPEC_LIMIT + 1];
    std::string here;
    if (!ReadFindTexts(g_findDlg, root, pattern) || !WibDirWithBackslash(wib, &here)) {
        view.enableButtons(true, false, true);  // nothing begun
        return 0;
    }
    const std::string from = FindRootFrom(root, here.c_str());
    // SendMessage returns only after the first step is done.
    if (StartFind(wib.find, g_work, from.c_str(), pattern, view)) SendMessageA(wib.fileListWnd, UM_FIND_NEXT, 0, 0);
    return 0;
}

LRESULT FileList_OnFindNext(WibState& wib) {
    if (!g_findDlg) return 0;
    WibFindView view(wib);
    NextFind(wib.find, g_work, view);
    return 0;
}
