/*
 * Asks for a directory name in a modal dialog and copies it to the caller's buffer. The request
 * lives on the stack of RunCreateDirDialog and reaches the handlers through DWLP_USER, set during
 * WM_INITDIALOG. Accepting ends the dialog with 1 only once a usable name was stored; cancelling
 * ends it with 0.
 */
#include "createdir_dialog.h"

#include <cstdio>
#include <cstring>

#include "settings_dialog_ids.h"
#include "wib_state.h"
#include "wib_text.h"

namespace {

struct CreateDirRequest {
    char* name;
    size_t cap;
};

void CreateDir_OnInit(HWND dlg, LPARAM param) {
    SetWindowLongPtrA(dlg, DWLP_USER, param);
    SendDlgItemMessageA(dlg, IDC_CREATEDIR_NAME, EM_LIMITTEXT, CREATEDIR_NAME_LIMIT, 0);
}

void CreateDir_OnAccept(HWND dlg) {
    auto* request = reinterpret_cast<CreateDirRequest*>(GetWindowLongPtrA(dlg, DWLP_USER));
    char text[CREATEDIR_NAME_LIMIT + 1] = "";
    GetDlgItemTextA(dlg, IDC_CREATEDIR_NAME, text, sizeof text);
    TrimBlanks(text);
    // An empty or too long name leaves the dialog open. The length must stay below cap to leave
    // room for the null.
    if (!request || !text[0] || strlen(text) >= request->cap) return;  // nothing to create yet
    snprintf(request->name, request->cap, "%s", text);
    EndDialog(dlg, 1);
}

}  // namespace

INT_PTR CALLBACK CREATEDIRDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: CreateDir_OnInit(dlg, lParam); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CREATEDIR_ACCEPT:
        case IDOK: CreateDir_OnAccept(dlg); return TRUE;
        case IDC_CREATEDIR_CANCEL:
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        }
        break;
    }
    return FALSE;
}

bool RunCreateDirDialog(HWND owner, char* name, size_t cap) {
    CreateDirRequest request{name, cap};
    // A dialog that could not be made returns -1 or 0, so only 1 counts as accepted.
    return DialogBoxParamA(InstanceOf(owner), "createdir", owner, CREATEDIRDLGPROC,
                           reinterpret_cast<LPARAM>(&request)) == 1;
}
