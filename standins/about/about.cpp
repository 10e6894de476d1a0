// about.dll: the suite's shared about box. Entry 2 names the program that is
// about to show it; the dialog "about" with AboutDlgProc shows that program.
#include <windows.h>

#include "about_ids.h"
#include "window_plumbing.h"

namespace {

// Set by entry 2 right before the box is shown.
WORD g_caller = 0;

struct Program {
    WORD caller;
    const char* name;
    const char* line;
};
constexpr Program kPrograms[] = {
    {103, "Zindle", "Launcher buttons for the desktop"},
};

struct AboutState {
    explicit AboutState(LPARAM) {}
};

INT_PTR About_OnInitDialog(HWND dlg) {
    const Program* shown = nullptr;
    for (const Program& p : kPrograms)
        if (p.caller == g_caller) shown = &p;
    SetDlgItemTextA(dlg, IDC_ABOUT_PROGRAM, shown ? shown->name : "The kiv suite");
    SetDlgItemTextA(dlg, IDC_ABOUT_LINE, shown ? shown->line : "Desktop accessories");
    return TRUE;
}

INT_PTR About_Dispatch(AboutState&, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return About_OnInitDialog(dlg);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

extern "C" void WINAPI AboutSetCaller(WORD caller) { g_caller = caller; }

extern "C" INT_PTR CALLBACK AboutDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<AboutState, About_Dispatch>(dlg, msg, wParam, lParam);
}
