#include "about_dialog.h"

#include "memla_ids.h"

namespace {

INT_PTR About_OnCommand(HWND dlg, WPARAM wParam) {
    if (LOWORD(wParam) == IDCANCEL) EndDialog(dlg, 0);
    return TRUE;
}

}  // namespace

// No state and no buttons: the box is closed by a press anywhere in it or by Esc.
extern "C" INT_PTR CALLBACK ABOUTPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_LBUTTONDOWN: EndDialog(dlg, 0); return TRUE;
    case WM_COMMAND: return About_OnCommand(dlg, wParam);
    default: return FALSE;
    }
}

void RunAboutBox(HINSTANCE instance, HWND owner) {
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_ABOUT), owner, ABOUTPROC, 0);
}
