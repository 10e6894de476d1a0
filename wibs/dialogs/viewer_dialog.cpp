#include "viewer_dialog.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "viewer_text.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

struct ViewerDialog {
    explicit ViewerDialog(LPARAM param) : path(reinterpret_cast<const char*>(param)) {}
    const char* path;
    std::unique_ptr<ViewBuffer> buffer;
    GdiObject<HFONT> font;  // outlives the view: the state goes after the controls
};

enum class ReadOutcome { Read, CannotOpen, Nothing };

ReadOutcome ReadFirstBytes(const char* path, ViewBuffer& buffer) {
    ErrorModeGuard quiet;
    HandleGuard file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return ReadOutcome::CannotOpen;
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer.readArea(), static_cast<DWORD>(kViewBytes), &read, nullptr) || read == 0)
        return ReadOutcome::Nothing;
    buffer.setCount(read);
    return ReadOutcome::Read;
}

// A fixed buffer: the memory message must not need memory of its own.
void Complain(HWND dlg, const char* format, const char* path) {
    char text[2 * MAX_PATH];
    std::snprintf(text, sizeof text, format, path);
    MessageBoxA(dlg, text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

void CentreOnScreen(HWND dlg) {
    RECT r{};
    GetWindowRect(dlg, &r);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fills the view as text (IDC_VIEWER_ASCII) or hex dump (IDC_VIEWER_HEX), caret at the start.
void ShowView(const ViewerDialog& d, HWND dlg, int mode) {
    HWND view = GetDlgItem(dlg, IDC_VIEWER_VIEW);
    if (mode == IDC_VIEWER_HEX) {
        try {
            // The whole dump in one go: appended line by line the edit control takes long.
            const std::string hex = HexViewText(*d.buffer);
            SetWindowTextA(view, hex.c_str());
            SetFocus(view);
        } catch (const std::bad_alloc&) {
            Complain(dlg, "Not enough memory to view %s", d.path);
            mode = IDC_VIEWER_ASCII;
        }
    }
    if (mode == IDC_VIEWER_ASCII) SetWindowTextA(view, d.buffer->text());
    SendMessageA(view, EM_SETSEL, 0, 0);
    SendMessageA(view, EM_SCROLLCARET, 0, 0);
    CheckRadioButton(dlg, IDC_VIEWER_ASCII, IDC_VIEWER_HEX, mode);
}

INT_PTR Viewer_OnInitDialog(ViewerDialog& d, HWND dlg) {
    if (!d.path) {
        EndDialog(dlg, 0);
        return FALSE;
    }
    d.buffer.reset(new (std::nothrow) ViewBuffer);
    if (!d.buffer) {
        Complain(dlg, "Not enough memory to view %s", d.path);
        EndDialog(dlg, 0);
        return FALSE;
    }
    switch (ReadFirstBytes(d.path, *d.buffer)) {
    case ReadOutcome::CannotOpen: Complain(dlg, "Error opening %s", d.path); [[fallthrough]];
    case ReadOutcome::Nothing: EndDialog(dlg, 0); return FALSE;
    case ReadOutcome::Read: break;
    }
    HWND view = GetDlgItem(dlg, IDC_VIEWER_VIEW);
    d.font.reset(CreateFontA(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, OUT_TT_PRECIS, 0, 0, FIXED_PITCH | FF_MODERN,
                             nullptr));
    if (d.font) SendMessageA(view, WM_SETFONT, reinterpret_cast<WPARAM>(d.font.get()), FALSE);
    // The default limit is below a full buffer's dump. Text set in one go passes
    // it, but text added to the view would be cut there.
    SendMessageA(view, EM_SETLIMITTEXT, kHexViewMax, 0);
    CentreOnScreen(dlg);
    SetWindowTextA(dlg, ViewerCaption(d.path).c_str());
    ShowView(d, dlg, LooksBinary(*d.buffer) ? IDC_VIEWER_HEX : IDC_VIEWER_ASCII);
    // Focus set here, not by the dialog manager, which would select the whole text.
    SetFocus(view);
    SendMessageA(view, EM_SETSEL, 0, 1);
    return FALSE;
}

INT_PTR Viewer_OnCommand(ViewerDialog& d, HWND dlg, int id, int notification) {
    switch (id) {
    case IDC_VIEWER_ASCII:
    case IDC_VIEWER_HEX:
        if (notification == BN_CLICKED) ShowView(d, dlg, id);
        return TRUE;
    case IDC_VIEWER_CLOSE:
    case IDOK:
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    }
    return FALSE;
}

INT_PTR Viewer_Dispatch(ViewerDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Viewer_OnInitDialog(d, dlg);
    case WM_COMMAND: return Viewer_OnCommand(d, dlg, LOWORD(wParam), HIWORD(wParam));
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK VIEWFILEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<ViewerDialog, Viewer_Dispatch>(dlg, msg, wParam, lParam);
}

void RunViewerDialog(HINSTANCE instance, HWND owner, const char* path) {
    const HWND focus = GetFocus();
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_VIEWER), owner, VIEWFILEDLGPROC, reinterpret_cast<LPARAM>(path));
    // A viewer that ends before it is shown (an empty file) still disabled its owner,
    // which dropped the focus; nothing was activated that would give it back.
    if (!GetFocus() && IsWindow(focus) && IsWindowEnabled(focus)) SetFocus(focus);
}
