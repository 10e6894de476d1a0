/*
 * Runs the modal dialog that asks for a directory name. RunCreateDirDialog puts the caller's
 * buffer in a request on its stack, StateDialogProc gives the handlers a CreateDirDialog that
 * points to it, and accepting copies the trimmed text there. The dialog ends with 1 only after
 * that copy succeeded, so the caller's buffer is filled whenever true is returned.
 */
#include "createdir_dialog.h"

#include "suite_facts.h"
#include "wib_text.h"
#include "window_plumbing.h"

namespace {

struct CreateDirRequest {
    char* name;
    size_t cap;
};

// Holds the request without owning it; the modal call keeps it alive as long as the dialog.
struct CreateDirDialog {
    explicit CreateDirDialog(LPARAM param) : request(reinterpret_cast<CreateDirRequest*>(param)) {}
    CreateDirRequest* request;
};

INT_PTR CreateDir_OnInitDialog(HWND dlg) {
    SendDlgItemMessageA(dlg, IDC_CREATEDIR_NAME, EM_LIMITTEXT, CREATEDIR_NAME_LIMIT, 0);
    return TRUE;
}

void CreateDir_OnAccept(const CreateDirDialog& d, HWND dlg) {
    // Room for the 14 characters the edit accepts, plus the null.
    char text[CREATEDIR_NAME_LIMIT + 1] = "";
    GetDlgItemTextA(dlg, IDC_CREATEDIR_NAME, text, sizeof text);
    TrimBlanks(text);
    // Nothing to create yet, or a name the caller could only keep cut.
    if (!d.request || !text[0] || !CopyText(d.request->name, d.request->cap, text)) return;
    EndDialog(dlg, 1);
}

// Enter and Esc arrive as IDOK and IDCANCEL and share the paths of the two buttons.
INT_PTR CreateDir_Dispatch(CreateDirDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return CreateDir_OnInitDialog(dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CREATEDIR_ACCEPT:
        case IDOK: CreateDir_OnAccept(d, dlg); return TRUE;
        case IDC_CREATEDIR_CANCEL:
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK CREATEDIRDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<CreateDirDialog, CreateDir_Dispatch>(dlg, msg, wParam, lParam);
}

bool RunCreateDirDialog(HINSTANCE instance, HWND owner, char* name, size_t cap) {
    CreateDirRequest request{name, cap};
    // Cancelling gives 0 and a failed creation 0 or -1, so neither passes for an accepted name.
    return DialogBoxParamA(instance, "createdir", owner, CREATEDIRDLGPROC, reinterpret_cast<LPARAM>(&request)) == 1;
}
