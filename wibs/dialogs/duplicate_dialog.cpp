/*
 * Lets the user edit one string of the caller in a modal dialog. RunDuplicateDialog packs both
 * pointers and the capacity into a request on its stack, whose address travels as the init
 * parameter into the dialog state. The handlers fill the fields from that request and, on
 * acceptance, write the target field straight into the caller's buffer.
 */
#include "duplicate_dialog.h"

#include "window_plumbing.h"

namespace {

struct DuplicateRequest {
    const char* source;
    char* target;
    size_t cap;
};

struct DuplicateDialog {
    explicit DuplicateDialog(LPARAM param) : request(reinterpret_cast<DuplicateRequest*>(param)) {}
    DuplicateRequest* request;
};

INT_PTR Duplicate_OnInitDialog(const DuplicateDialog& d, HWND dlg) {
    if (!d.request) {
        EndDialog(dlg, 0);
        return FALSE;
    }
    // cap counts the terminating null: a buffer of 80 lets the user type 79 characters.
    SendDlgItemMessageA(dlg, IDC_DUPLICATE_TARGET, EM_LIMITTEXT, d.request->cap - 1, 0);
    SetDlgItemTextA(dlg, IDC_DUPLICATE_SOURCE, d.request->source);
    SetDlgItemTextA(dlg, IDC_DUPLICATE_TARGET, d.request->target);
    return TRUE;
}

INT_PTR Duplicate_Dispatch(DuplicateDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Duplicate_OnInitDialog(d, dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDC_DUPLICATE_OK:
            GetDlgItemTextA(dlg, IDC_DUPLICATE_TARGET, d.request->target, static_cast<int>(d.request->cap));
            EndDialog(dlg, 1);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK DUPLICATEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<DuplicateDialog, Duplicate_Dispatch>(dlg, msg, wParam, lParam);
}

bool RunDuplicateDialog(HINSTANCE instance, HWND owner, const char* source, char* target, size_t cap) {
    // With cap 1 the limit cap - 1 would be 0, which EM_LIMITTEXT takes as its default maximum and
    // not as "no text".
    if (!source || !target || cap < 2) return false;
    DuplicateRequest request{source, target, cap};
    // A cancel (0) and a dialog that could not be opened both differ from 1 and give false.
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_DUPLICATE), owner, DUPLICATEDLGPROC,
                           reinterpret_cast<LPARAM>(&request)) == 1;
}
