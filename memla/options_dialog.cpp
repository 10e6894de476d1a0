/*
 * Runs a modal dialog that edits one note's size step and title. The note's window handle travels
 * through the dialog's init parameter into OptionsState, and the handlers look up the note's
 * record from it when they need it. Opening copies the record into the controls; accepting copies
 * the controls back and tells the note, which resizes itself and schedules its own save.
 * Cancelling closes the dialog without reading the controls.
 */
#include "options_dialog.h"

#include "alarm_dialog.h"
#include "memla_ids.h"
#include "note_window.h"
#include "window_plumbing.h"

namespace {

// Keeps the window handle and not a pointer to the record, so that a note without a record shows
// up as null from NoteOf and is passed over.
struct OptionsState {
    explicit OptionsState(LPARAM note) : note(reinterpret_cast<HWND>(note)) {}
    HWND note;
};

BOOL Options_OnInitDialog(HWND dlg, const OptionsState& o) {
    const NoteState* n = NoteOf(o.note);
    if (!n) {
        // Ended during WM_INITDIALOG, the dialog closes without ever being shown.
        EndDialog(dlg, 0);
        return FALSE;
    }
    // The size buttons have consecutive ids in step order: step 2 checks IDC_OPT_SMALLER + 2.
    // Options_OnAccept reverses this sum, so the ids must stay in one unbroken run.
    CheckRadioButton(dlg, IDC_OPT_SMALLER, IDC_OPT_LARGER, IDC_OPT_SMALLER + n->sizeStep);
    SendDlgItemMessageA(dlg, IDC_OPT_TITLE, EM_LIMITTEXT, kTitleMax, 0);
    SetDlgItemTextA(dlg, IDC_OPT_TITLE, n->title.c_str());
    return TRUE;
}

void Options_OnAccept(HWND dlg, const OptionsState& o) {
    if (NoteState* n = NoteOf(o.note)) {
        for (int id = IDC_OPT_SMALLER; id <= IDC_OPT_LARGER; ++id) {
            if (IsDlgButtonChecked(dlg, id) == BST_CHECKED) {
                // The step must be in the record before WM_SETNOTESIZE goes out, because that
                // handler only resizes the window and a save takes the step from the record. With
                // no button checked, the old step stays.
                n->sizeStep = id - IDC_OPT_SMALLER;
                break;
            }
        }
        char title[kTitleMax + 1] = "";
        GetDlgItemTextA(dlg, IDC_OPT_TITLE, title, sizeof title);
        SetNoteTitle(o.note, *n, title);
        // SetNoteTitle has already asked for a save, so the request made by this resize joins the
        // same wait and both changes go to disk together.
        SendMessageA(o.note, WM_SETNOTESIZE, static_cast<WPARAM>(n->sizeStep), 0);
    }
    EndDialog(dlg, IDC_OPT_ACCEPT);
}

INT_PTR Options_OnCommand(HWND dlg, const OptionsState& o, UINT id) {
    switch (id) {
    // The dialog manager sends IDOK for Enter and IDCANCEL for Esc, so both keys work beside the
    // dialog's own buttons.
    case IDC_OPT_ACCEPT:
    case IDOK: Options_OnAccept(dlg, o); break;
    case IDC_OPT_CANCEL:
    case IDCANCEL: EndDialog(dlg, IDC_OPT_CANCEL); break;
    // Owned by this dialog, which is still open when the alarm dialog closes.
    case IDC_OPT_ALARM:
        RunAlarmDialog(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dlg, GWLP_HINSTANCE)), dlg, o.note);
        break;
    default: return FALSE;
    }
    return TRUE;
}

INT_PTR Options_Dispatch(OptionsState& o, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Options_OnInitDialog(dlg, o);
    case WM_COMMAND: return Options_OnCommand(dlg, o, LOWORD(wParam));
    default: return FALSE;
    }
}

}  // namespace

extern "C" INT_PTR CALLBACK OPTIONSPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<OptionsState, Options_Dispatch>(dlg, msg, wParam, lParam);
}

void RunOptionsDialog(HINSTANCE instance, HWND note) {
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_OPTIONS), note, OPTIONSPROC, reinterpret_cast<LPARAM>(note));
}
