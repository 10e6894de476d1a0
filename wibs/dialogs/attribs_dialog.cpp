#include "attribs_dialog.h"

#include <shellapi.h>

#include <cstring>

#include "attrib_boxes.h"
#include "file_routines.h"
#include "suite_facts.h"
#include "viewer_dialog.h"
#include "wib_text.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

struct AttribsDialog {
    explicit AttribsDialog(LPARAM param) : request(reinterpret_cast<AttribsRequest*>(param)) {}
    AttribsRequest* request;
    IconGuard programIcon;  // taken from the program; the dialog's own icon is shared
};

HINSTANCE InstanceOfDialog(HWND dlg) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dlg, GWLP_HINSTANCE)); }

// The icon and name of the program that opens the file; the file's own name when none does.
void Attribs_ShowProgram(AttribsDialog& d, HWND dlg) {
    const AttribsRequest& r = *d.request;
    char dir[kWibPathMax];
    char program[MAX_PATH] = "";
    bool found = false;
    if (FormatDirText(r.drive, r.dir, dir, sizeof dir)) {
        ErrorModeGuard quiet;
        found = reinterpret_cast<INT_PTR>(FindExecutableA(r.name, dir, program)) > 32 && program[0];
    }
    if (!found) {
        SetDlgItemTextA(dlg, IDC_ATTRIBS_PROGRAM, r.name);
        return;
    }
    HICON icon = ExtractIconA(InstanceOfDialog(dlg), program, 0);
    // 1 says the file is not one that icons come from; null that it holds none.
    if (icon && icon != reinterpret_cast<HICON>(1)) {
        d.programIcon.reset(icon);
        SendDlgItemMessageA(dlg, IDC_ATTRIBS_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    const char* slash = strrchr(program, '\\');
    char shown[MAX_PATH];
    CopyText(shown, slash ? slash + 1 : program);
    LowerName(shown);
    SetDlgItemTextA(dlg, IDC_ATTRIBS_PROGRAM, shown);
}

// Top left at the point, moved in as far as it takes to show it whole on its screen.
void Attribs_Place(HWND dlg, POINT at) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    RECT r;
    GetWindowRect(dlg, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    int x = at.x, y = at.y;
    if (GetMonitorInfoA(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi)) {
        const RECT& work = mi.rcWork;
        if (x + width > work.right) x = work.right - width;
        if (y + height > work.bottom) y = work.bottom - height;
        if (x < work.left) x = work.left;
        if (y < work.top) y = work.top;
    }
    SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR Attribs_OnInitDialog(AttribsDialog& d, HWND dlg) {
    const AttribsRequest& r = *d.request;
    CheckAttribBoxes(dlg, r.attrib);
    char size[kSizeBytesTextMax], date[kStampTextMax], time[kStampTextMax];
    FormatEntrySize(r.size, size, sizeof size);
    FormatEntryDate(r.date, date, sizeof date);
    FormatEntryTime(r.time, time, sizeof time);
    SetDlgItemTextA(dlg, IDC_ATTRIBS_NAME, r.name);
    SetDlgItemTextA(dlg, IDC_ATTRIBS_SIZE, size);
    SetDlgItemTextA(dlg, IDC_ATTRIBS_DATE, date);
    SetDlgItemTextA(dlg, IDC_ATTRIBS_TIME, time);
    Attribs_ShowProgram(d, dlg);
    Attribs_Place(dlg, r.at);
    return TRUE;
}

// The boxes become the file's attributes when they differ from the entry's; 1 when
// the file took them. A failure shows nothing: the entry keeps its byte.
void Attribs_Apply(AttribsDialog& d, HWND dlg) {
    AttribsRequest& r = *d.request;
    const uint8_t next = CheckedAttribBoxes(dlg);
    if (next == r.attrib) {
        EndDialog(dlg, 0);
        return;
    }
    // The full path, so that the file named is this one whatever directory is current.
    char path[kWibPathMax];
    bool done = JoinEntryPath(r.drive, r.dir, r.name, path, sizeof path);
    if (done) {
        ErrorModeGuard quiet;
        // No bits at all is said with the "normal" attribute.
        done = SetFileAttributesA(path, next ? next : FILE_ATTRIBUTE_NORMAL) != FALSE;
    }
    if (done) r.attrib = next;
    EndDialog(dlg, done ? 1 : 0);
}

void Attribs_OnView(const AttribsDialog& d, HWND dlg) {
    const AttribsRequest& r = *d.request;
    char path[kWibPathMax];
    if (!JoinEntryPath(r.drive, r.dir, r.name, path, sizeof path)) {
        MessageBoxA(dlg, "The file's path is too long to view it.", "View", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    RunViewerDialog(InstanceOfDialog(dlg), dlg, path);
}

INT_PTR Attribs_Dispatch(AttribsDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Attribs_OnInitDialog(d, dlg);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: Attribs_Apply(d, dlg); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ATTRIBS_VIEW: Attribs_OnView(d, dlg); return TRUE;
        case IDCANCEL: Attribs_Apply(d, dlg); return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK ATTRIBSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<AttribsDialog, Attribs_Dispatch>(dlg, msg, wParam, lParam);
}

INT_PTR RunAttribsDialog(HINSTANCE instance, HWND owner, AttribsRequest& request) {
    return DialogBoxParamA(instance, "attribs", owner, ATTRIBSDLGPROC, reinterpret_cast<LPARAM>(&request)) == 1 ? 1 : 0;
}
