/*
 * Runs a modeless dialog that collects the texts of a search, while a host object does the
 * searching. Presses go through the dispatcher to the host; in the other direction, functions
 * taking the dialog handle look up the state kept with the window and update buttons and fields.
 * That state records which buttons are on, and the command handler checks it before it acts. The
 * host must outlive the dialog, which calls it as late as WM_DESTROY.
 */
#include "find_dialog.h"

#include <cstring>

#include "window_plumbing.h"

namespace {

// Lives on the stack of CreateFindDialog. CreateDialogParamA sends WM_INITDIALOG before it
// returns, so that is long enough, but the dialog state may keep the host alone, not this struct
// or findFrom.
struct FindDialogInit {
    FindDialogHost* host;
    const char* findFrom;
};

struct FindDialog {
    explicit FindDialog(LPARAM param) : host(reinterpret_cast<const FindDialogInit*>(param)->host) {}
    FindDialogHost* host;
    // What the buttons and the "Found:" field show now.
    bool findOn = true, nextOn = false, setDirOn = true;
    bool foundEmpty = true;
    bool focusParked = false;  // a disabled button gave the focus to "&Stop"
};

FindDialog* FindDialogOf(HWND dlg) { return dlg ? DialogStateOf<FindDialog>(dlg) : nullptr; }

// WM_NEXTDLGCTL, unlike a bare SetFocus, also moves the default button's border along with the
// focus.
void FocusControl(HWND dlg, int id) {
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, id)), TRUE);
}

// One field, whole: a longer text than the field takes could only be used cut.
bool ReadField(HWND dlg, int id, const char* label, char* text, size_t cap) {
    // EM_LIMITTEXT holds back typing but not text set by the program, so the length is checked
    // here too. With a cap of 80, 79 characters pass and 80 are refused.
    HWND field = GetDlgItem(dlg, id);
    const int length = GetWindowTextLengthA(field);
    if (length < 0 || static_cast<size_t>(length) >= cap) {
        char message[96];
        wsprintfA(message, "\"%s\" takes at most %d characters.", label, static_cast<int>(cap - 1));
        MessageBoxA(dlg, message, "File Find", MB_OK | MB_ICONEXCLAMATION);
        FocusControl(dlg, id);
        return false;
    }
    text[0] = '\0';
    GetWindowTextA(field, text, static_cast<int>(cap));
    return true;
}

INT_PTR Find_OnInitDialog(HWND dlg, const FindDialogInit& init) {
    SendDlgItemMessageA(dlg, IDC_FIND_FROM, EM_LIMITTEXT, FIND_FROM_LIMIT, 0);
    SendDlgItemMessageA(dlg, IDC_FIND_SPEC, EM_LIMITTEXT, FIND_SPEC_LIMIT, 0);
    SetDlgItemTextA(dlg, IDC_FIND_FROM, init.findFrom ? init.findFrom : "");
    EnableWindow(GetDlgItem(dlg, IDC_FIND_NEXT), FALSE);
    SetFocus(GetDlgItem(dlg, IDC_FIND_SPEC));
    return FALSE;  // the focus is set
}

void Find_OnFind(const FindDialog& d, HWND dlg) {
    // Switched before the call, so button states set during findStart are not overwritten
    // afterwards.
    EnableFindButtons(dlg, d.findOn, true, false);
    d.host->findStart();
}

void Find_OnSetDir(const FindDialog& d, HWND dlg) {
    char dir[FIND_FROM_LIMIT + 1];
    if (!ReadField(dlg, IDC_FIND_FROM, "Find from:", dir, sizeof dir)) return;
    const size_t n = strlen(dir);
    // "C:\DIR\" loses its last backslash; "C:\" has n = 3 and stays, because "C:" alone means the
    // drive's current directory.
    if (n > 3 && dir[n - 1] == '\\') dir[n - 1] = '\0';  // a root keeps its backslash
    const std::string shown = d.host->setDir(dir);
    SetDlgItemTextA(dlg, IDC_FIND_FROM, shown.c_str());
    // "&Next" goes off here, so a search has to start again with "&Find" after this step.
    EnableFindButtons(dlg, d.findOn, false, d.setDirOn);
}

INT_PTR Find_OnCommand(const FindDialog& d, HWND dlg, int id) {
    switch (id) {
    case IDOK:  // Enter with no push button focused
    case IDC_FIND_FIND:
        // Enter can arrive as IDOK whatever the state of "&Find", so the flag decides.
        if (d.findOn) Find_OnFind(d, dlg);
        return TRUE;
    case IDC_FIND_NEXT:
        if (d.nextOn) d.host->findNext();
        return TRUE;
    case IDC_FIND_SET_DIR:
        if (d.setDirOn) Find_OnSetDir(d, dlg);
        return TRUE;
    // A modeless dialog is destroyed, not ended with EndDialog; WM_DESTROY then tells the host.
    case IDC_FIND_STOP: DestroyWindow(dlg); return TRUE;
    case IDC_FIND_HELP: d.host->help(); return TRUE;
    default: return FALSE;
    }
}

INT_PTR Find_Dispatch(FindDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return Find_OnInitDialog(dlg, *reinterpret_cast<const FindDialogInit*>(lParam));
    case WM_COMMAND: return Find_OnCommand(d, dlg, LOWORD(wParam));
    case WM_DESTROY: d.host->closed(); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK FILEFINDDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<FindDialog, Find_Dispatch, DialogKind::Modeless>(dlg, msg, wParam, lParam);
}

HWND CreateFindDialog(HINSTANCE instance, HWND owner, FindDialogHost& host, const char* findFrom) {
    FindDialogInit init{&host, findFrom};
    return CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_FIND), owner, FILEFINDDLGPROC,
                              reinterpret_cast<LPARAM>(&init));
}

bool ReadFindTexts(HWND dlg, char (&root)[FIND_FROM_LIMIT + 1], char (&pattern)[FIND_SPEC_LIMIT + 1]) {
    // The && stops at the first refused field, so the user gets one message and the focus stays in
    // that field.
    return ReadField(dlg, IDC_FIND_FROM, "Find from:", root, sizeof root) &&
           ReadField(dlg, IDC_FIND_SPEC, "File spec:", pattern, sizeof pattern);
}

void EnableFindButtons(HWND dlg, bool find, bool next, bool setDir) {
    FindDialog* d = FindDialogOf(dlg);
    if (!d) return;
    // shown refers to the flag in the dialog state, so assigning it below updates what the command
    // handler checks.
    struct Button {
        int id;
        bool& shown;
        bool wanted;
    } buttons[] = {{IDC_FIND_FIND, d->findOn, find}, {IDC_FIND_NEXT, d->nextOn, next},
                   {IDC_FIND_SET_DIR, d->setDirOn, setDir}};
    for (Button& b : buttons) {
        if (b.shown == b.wanted) continue;
        b.shown = b.wanted;
        HWND button = GetDlgItem(dlg, b.id);
        // A disabled window loses the focus, and the keys with it: Esc would close nothing.
        if (!b.wanted && GetFocus() == button) {
            FocusControl(dlg, IDC_FIND_STOP);
            d->focusParked = true;
        }
        EnableWindow(button, b.wanted);
    }
    // Runs after the loop, when the button that gets the focus is enabled. With the focus on
    // "&Next", a call with find on and next off parks it on "&Stop" and at once passes it to
    // "&Find". If the user has moved the focus elsewhere meanwhile, it stays there.
    if (d->focusParked && (d->nextOn || d->findOn)) {
        d->focusParked = false;
        if (GetFocus() == GetDlgItem(dlg, IDC_FIND_STOP)) FocusControl(dlg, d->nextOn ? IDC_FIND_NEXT : IDC_FIND_FIND);
    }
}

void ShowFindFound(HWND dlg, const char* path) {
    FindDialog* d = FindDialogOf(dlg);
    if (!d) return;
    const bool empty = !path || !path[0];
    if (empty && d->foundEmpty) return;
    d->foundEmpty = empty;
    SetDlgItemTextA(dlg, IDC_FIND_FOUND, empty ? "" : path);
}

void FocusFindSpec(HWND dlg) {
    if (FindDialogOf(dlg)) FocusControl(dlg, IDC_FIND_SPEC);
}
