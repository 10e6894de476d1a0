/*
 * Edits a byte of attribute bits in a modal dialog. The init parameter points to the byte; its
 * bits are spread over check boxes at the start and collected through the same pointer on
 * acceptance. That pointer leads to a local copy in RunGroupAttribsDialog, which alone decides
 * whether the caller's value changes.
 */
#include "group_attribs_dialog.h"

#include "attrib_boxes.h"
#include "window_plumbing.h"

namespace {

struct GroupAttribsDialog {
    explicit GroupAttribsDialog(LPARAM param) : attrib(reinterpret_cast<uint8_t*>(param)) {}
    uint8_t* attrib;
};

INT_PTR GroupAttribs_OnInitDialog(const GroupAttribsDialog& d, HWND dlg) {
    CheckAttribBoxes(dlg, *d.attrib);
    return TRUE;
}

void GroupAttribs_OnAccept(const GroupAttribsDialog& d, HWND dlg) {
    *d.attrib = CheckedAttribBoxes(dlg);
    EndDialog(dlg, 1);
}

INT_PTR GroupAttribs_Dispatch(GroupAttribsDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return GroupAttribs_OnInitDialog(d, dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_GROUP_ATTRIBS_ACCEPT:
        // Enter arrives as IDOK and accepts just as the button does.
        case IDOK: GroupAttribs_OnAccept(d, dlg); return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK GROUPATTRIBSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<GroupAttribsDialog, GroupAttribs_Dispatch>(dlg, msg, wParam, lParam);
}

bool RunGroupAttribsDialog(HINSTANCE instance, HWND owner, uint8_t& attrib) {
    uint8_t chosen = attrib;
    // A cancel or a failed opening gives something other than 1, and the copy is dropped.
    if (DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_GROUP_ATTRIBS), owner, GROUPATTRIBSDLGPROC,
                        reinterpret_cast<LPARAM>(&chosen)) != 1)
        return false;
    attrib = chosen;
    return true;
}
