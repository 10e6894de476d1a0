/*
 * Shows the steps of a file operation in a dialog that stays alive between them, driven by
 * messages. A mode message sets the texts and shows the window, source and target messages fill
 * the two fields, and progress messages move a bar the dialog draws itself. Buttons do not close
 * or hide it: each answer is sent on to another window, which decides what happens next. The mode
 * should come before the fields, since most modes clear them.
 */
#include "confirm_dialog.h"

#include <cstdint>

#include "wib_paint.h"
#include "wibs_ids.h"
#include "window_plumbing.h"

namespace {

// One per dialog. answerTo arrives as the creation parameter, and done never exceeds steps.
struct ConfirmDialog {
    explicit ConfirmDialog(LPARAM param) : answerTo(reinterpret_cast<HWND>(param)) {}
    HWND answerTo;
    uint64_t steps = 0, done = 0;  // of the progress bar; no steps: an empty frame
};

// What differs between the questions. With clearFields false, the two fields keep their text until
// new text is sent.
struct Mode {
    const char* caption;
    const char* firstLabel;
    const char* secondLabel;
    bool showFirst;
    bool clearFields;
};

INT_PTR Confirm_OnInitDialog(HWND dlg) {
    // EM_LIMITTEXT bounds typing only; text set by the program may be longer.
    SendDlgItemMessageA(dlg, IDC_CONFIRM_FIRST, EM_LIMITTEXT, MAX_PATH, 0);
    SendDlgItemMessageA(dlg, IDC_CONFIRM_SECOND, EM_LIMITTEXT, MAX_PATH, 0);
    return FALSE;  // no focus yet: the dialog stays hidden
}

// Every mode sets the labels, the caption and the buttons, and shows the dialog with the focus on "&Yes".
void Confirm_SetMode(HWND dlg, const Mode& mode) {
    ShowWindow(GetDlgItem(dlg, IDC_CONFIRM_FIRST), mode.showFirst ? SW_SHOW : SW_HIDE);
    if (mode.clearFields) {
        SetDlgItemTextA(dlg, IDC_CONFIRM_FIRST, "");
        SetDlgItemTextA(dlg, IDC_CONFIRM_SECOND, "");
    }
    SetDlgItemTextA(dlg, IDC_CONFIRM_FIRST_LABEL, mode.firstLabel);
    SetDlgItemTextA(dlg, IDC_CONFIRM_SECOND_LABEL, mode.secondLabel);
    SetWindowTextA(dlg, mode.caption);
    SetDlgItemTextA(dlg, IDC_CONFIRM_YES, "&Yes");
    SetDlgItemTextA(dlg, IDC_CONFIRM_YES_ALL, "Yes to &all");
    SetDlgItemTextA(dlg, IDC_CONFIRM_NO, "&No");
    SetDlgItemTextA(dlg, IDC_CONFIRM_STOP, "&Stop");
    ShowWindow(dlg, SW_SHOW);
    // WM_NEXTDLGCTL also moves the default button mark, which SetFocus alone would not do. TRUE
    // says that wParam is a window handle, not a direction.
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_CONFIRM_YES)), TRUE);
}

// UpdateWindow paints at once instead of waiting for the message queue, so the bar moves even
// while a long copy keeps the thread busy. The old picture is not erased first.
void Confirm_RedrawBar(HWND dlg) {
    HWND bar = GetDlgItem(dlg, IDC_CONFIRM_PROGRESS);
    InvalidateRect(bar, nullptr, FALSE);
    UpdateWindow(bar);
}

INT_PTR Confirm_OnDrawItem(const ConfirmDialog& d, const DRAWITEMSTRUCT& item) {
    if (item.CtlID != IDC_CONFIRM_PROGRESS) return FALSE;
    const RECT& r = item.rcItem;
    PaintProgressBar(item.hDC, Box{r.left, r.top, r.right, r.bottom}, d.done, d.steps);
    return TRUE;
}

// Sent, not posted: the receiver has dealt with the answer before the button handler returns.
void Confirm_Answer(const ConfirmDialog& d, int button) {
    if (d.answerTo) SendMessageA(d.answerTo, UM_CONFIRM_ANSWER, button, 0);
}

// Turns keyboard ids into button ids, so the receiver sees just the four buttons: IDOK arrives as
// Yes, IDCANCEL as Stop.
INT_PTR Confirm_OnCommand(const ConfirmDialog& d, int id) {
    switch (id) {
    case IDOK:
    case IDC_CONFIRM_YES: Confirm_Answer(d, IDC_CONFIRM_YES); return TRUE;
    case IDC_CONFIRM_YES_ALL:
    case IDC_CONFIRM_NO:
    case IDC_CONFIRM_STOP: Confirm_Answer(d, id); return TRUE;
    case IDCANCEL: Confirm_Answer(d, IDC_CONFIRM_STOP); return TRUE;
    default: return FALSE;
    }
}

INT_PTR Confirm_Dispatch(ConfirmDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    static const Mode kCopy{"Confirm Copy", "Copy:", "To:", true, true};
    static const Mode kMove{"Confirm Move", "Move:", "To:", true, true};
    static const Mode kDelete{"Confirm Delete", "", "Delete:", false, true};
    static const Mode kOverwrite{"Confirm Overwrite", "With:", "Replace:", true, false};
    switch (msg) {
    case WM_INITDIALOG: return Confirm_OnInitDialog(dlg);
    case UM_CONFIRM_COPY: Confirm_SetMode(dlg, kCopy); return TRUE;
    case UM_CONFIRM_MOVE: Confirm_SetMode(dlg, kMove); return TRUE;
    case UM_CONFIRM_DELETE: Confirm_SetMode(dlg, kDelete); return TRUE;
    case UM_CONFIRM_OVERWRITE:
        Confirm_SetMode(dlg, kOverwrite);
        MessageBeep(MB_OK);
        return TRUE;
    // The control copies the text, so the sender's buffer has to last only until SendMessage
    // returns.
    case UM_CONFIRM_SOURCE: SetDlgItemTextA(dlg, IDC_CONFIRM_FIRST, reinterpret_cast<const char*>(lParam)); return TRUE;
    case UM_CONFIRM_TARGET:
        SetDlgItemTextA(dlg, IDC_CONFIRM_SECOND, reinterpret_cast<const char*>(lParam));
        return TRUE;
    case UM_PROGRESS_START:
        // Zero counts as one, here and for each step, so an empty file still fills the bar: 0
        // steps, then a step of 0, gives 1 of 1.
        d.steps = wParam ? wParam : 1;
        d.done = 0;
        Confirm_RedrawBar(dlg);
        return TRUE;
    case UM_PROGRESS_STEP:
        d.done += wParam ? wParam : 1;
        // With 10 steps and 8 done, a step of 5 stops at 10. A step before any start is held at 0,
        // so the frame stays empty.
        if (d.done > d.steps) d.done = d.steps;
        Confirm_RedrawBar(dlg);
        return TRUE;
    case UM_PROGRESS_END:
        d.steps = d.done = 0;
        Confirm_RedrawBar(dlg);
        return TRUE;
    case WM_DRAWITEM: return Confirm_OnDrawItem(d, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND: return Confirm_OnCommand(d, LOWORD(wParam));
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK CONFIRMDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<ConfirmDialog, Confirm_Dispatch, DialogKind::Modeless>(dlg, msg, wParam, lParam);
}

// Being modeless, it relies on the caller's message loop; Tab and Esc work only if that loop calls
// IsDialogMessage.
HWND CreateConfirmDialog(HINSTANCE instance, HWND owner, HWND answerTo) {
    return CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_CONFIRM), owner, CONFIRMDLGPROC,
                              reinterpret_cast<LPARAM>(answerTo));
}
