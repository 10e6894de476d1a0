/*
 * Asks for a key twice in the same edit and, when both entries agree, transforms the file in
 * place. The CryptRequest belongs to the caller and carries the path in, the keys during the
 * dialog, and the outcome back; the dialog's own result is not used. Keys are wiped after use, on
 * a mismatch, when the dialog state goes and once more after the modal call, while the edit is
 * overwritten separately because it holds its own text.
 */
#include "crypt_dialog.h"

#include <cstring>
#include <string>

#include "file_routines.h"
#include "window_plumbing.h"

namespace {

constexpr DWORD kHelpContext = 102;
static_assert(CRYPT_KEY_TYPED == kCryptKeyCap, "the edit takes 20 characters, the key buffer reads 19");

// SecureZeroMemory is not optimised away, as a memset on memory no longer read may be. Wiping
// twice does no harm, so each way out can call this.
void WipeKeys(CryptRequest& r) {
    SecureZeroMemory(r.key, sizeof r.key);
    SecureZeroMemory(r.verify, sizeof r.verify);
}

struct CryptDialog {
    explicit CryptDialog(LPARAM param) : request(reinterpret_cast<CryptRequest*>(param)) {}
    // The state goes after WM_NCDESTROY, however the dialog ended.
    ~CryptDialog() {
        if (request) WipeKeys(*request);
    }
    // A copy's destructor would wipe the keys of a request still in use.
    CryptDialog(const CryptDialog&) = delete;
    CryptDialog& operator=(const CryptDialog&) = delete;

    CryptRequest* request;
    // Tells which entry the next accept reads: false for the key, true for its repetition.
    bool verifying = false;
};

const char* Prefix(const CryptRequest& r) { return r.encrypt ? "En" : "De"; }

// The typed key lives in the edit too: written over with as many blanks, then emptied.
void ClearKeyEdit(HWND dlg) {
    char blanks[CRYPT_KEY_TYPED + 1];
    std::memset(blanks, ' ', CRYPT_KEY_TYPED);
    blanks[CRYPT_KEY_TYPED] = '\0';
    SetDlgItemTextA(dlg, IDC_CRYPT_KEY, blanks);
    SetDlgItemTextA(dlg, IDC_CRYPT_KEY, "");
}

// The label, an empty edit and the keyboard in it, for the next entry.
void AskFor(HWND dlg, const char* label) {
    SetDlgItemTextA(dlg, IDC_CRYPT_LABEL, label);
    ClearKeyEdit(dlg);
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_CRYPT_KEY)), TRUE);
}

// At most 19 characters: a 20th typed one is not read.
void ReadKeyEdit(HWND dlg, char (&buffer)[kCryptKeyCap]) {
    // GetDlgItemTextA need not touch what follows the null, so the rest of a longer earlier key
    // would otherwise stay in the buffer.
    SecureZeroMemory(buffer, sizeof buffer);
    GetDlgItemTextA(dlg, IDC_CRYPT_KEY, buffer, static_cast<int>(sizeof buffer));
}

INT_PTR Crypt_OnInitDialog(const CryptDialog& d, HWND dlg) {
    const CryptRequest* r = d.request;
    // Nothing to work on: the dialog ends before it is shown, and the outcome stays as the caller
    // set it.
    if (!r || !r->path) {
        EndDialog(dlg, 0);
        return FALSE;
    }
    SendDlgItemMessageA(dlg, IDC_CRYPT_KEY, EM_LIMITTEXT, CRYPT_KEY_TYPED, 0);
    SetWindowTextA(dlg, r->encrypt ? "Encrypt" : "Decrypt");
    // Shows the file name alone: C:\a\b.txt gives "Encrypt b.txt". A path without a backslash is
    // shown whole.
    const char* slash = std::strrchr(r->path, '\\');
    const std::string operation = std::string(Prefix(*r)) + "crypt " + (slash ? slash + 1 : r->path);
    SetDlgItemTextA(dlg, IDC_CRYPT_OPERATION, operation.c_str());
    SetDlgItemTextA(dlg, IDC_CRYPT_LABEL, "Key:");
    SetDlgItemTextA(dlg, IDC_CRYPT_EXPLAIN,
                    r->encrypt ? "Remember your key!  If you forget your key you will have a difficult job of "
                                 "recovering your data."
                               : "Enter your key EXACTLY as you entered it when you encrypted the file.");
    return TRUE;
}

void Crypt_Transform(CryptDialog& d, HWND dlg) {
    CryptRequest& r = *d.request;
    HCURSOR old = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    r.outcome = CryptFileInPlace(r.path, r.key);
    // Wiped before the message box, which may stay open for long.
    WipeKeys(r);
    if (r.outcome != CryptOutcome::Done) {
        const std::string text = std::string("Error ") + Prefix(r) + "crypting " + r.path;
        MessageBoxA(dlg, text.c_str(), "Error", MB_OK | MB_ICONEXCLAMATION);
    }
    SetCursor(old ? old : LoadCursorA(nullptr, IDC_ARROW));
    // Ends on failure too, so another try needs a new dialog. The caller learns the result from
    // r.outcome.
    EndDialog(dlg, 0);
}

// Runs once per entry. The first accept stores the key and asks again; the second compares and
// either transforms the file or starts over. An empty key is refused with a beep and leaves the
// state as it was.
void Crypt_OnAccept(CryptDialog& d, HWND dlg) {
    if (!d.request) return;
    CryptRequest& r = *d.request;
    if (!d.verifying) {
        ReadKeyEdit(dlg, r.key);
        if (!r.key[0]) {
            MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
        d.verifying = true;
        AskFor(dlg, "Verify:");
        return;
    }
    ReadKeyEdit(dlg, r.verify);
    // Reset before the comparison, so that after a mismatch the next entry is read as a new key.
    // The comparison is case-sensitive, and an empty repetition never matches.
    d.verifying = false;
    if (std::strcmp(r.key, r.verify) != 0) {
        WipeKeys(r);
        MessageBeep(MB_ICONEXCLAMATION);
        AskFor(dlg, "Key:");
        return;
    }
    // Emptied now, because the dialog stays up during the transformation and any error message.
    ClearKeyEdit(dlg);
    Crypt_Transform(d, dlg);
}

// Leaves the entry and the verifying state alone, so the user can go on where they were.
void Crypt_OnHelp(HWND dlg) {
    char path[MAX_PATH];
    if (!FindHelpFile(kHelpFile, path, sizeof path)) {
        const std::string text = std::string("Help file ") + kHelpFile + " not found";
        MessageBoxA(dlg, text.c_str(), "Help", MB_OK | MB_ICONINFORMATION);
        return;
    }
    WinHelpA(dlg, path, HELP_CONTEXT, kHelpContext);
}

INT_PTR Crypt_Dispatch(CryptDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Crypt_OnInitDialog(d, dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDC_CRYPT_ACCEPT: Crypt_OnAccept(d, dlg); return TRUE;
        // The outcome is not touched here, so it keeps the value the request came with.
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        case IDC_CRYPT_HELP: Crypt_OnHelp(dlg); return TRUE;
        }
        return FALSE;
    // Every way out passes here, the edit still there.
    case WM_DESTROY: ClearKeyEdit(dlg); return FALSE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK ENCRYPTDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<CryptDialog, Crypt_Dispatch>(dlg, msg, wParam, lParam);
}

void RunCryptDialog(HINSTANCE instance, HWND owner, CryptRequest& request) {
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_CRYPT), owner, ENCRYPTDLGPROC, reinterpret_cast<LPARAM>(&request));
    // Also when the dialog could not be made.
    WipeKeys(request);
}

// The request holds only the pointer, so path must stay valid until the modal call returns.
// Cancelling, or a dialog that could not be made, returns the initial BadKey.
CryptOutcome RunCryptDialog(HINSTANCE instance, HWND owner, bool encrypt, const char* path) {
    CryptRequest request;
    request.encrypt = encrypt;
    request.path = path;
    RunCryptDialog(instance, owner, request);
    return request.outcome;
}
