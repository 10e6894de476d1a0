// The key dialog (dialog 505, ENCRYPTDLGPROC): asks for a key, asks for it again,
// and when both agree encrypts or decrypts the file in place.
#pragma once

#include <windows.h>

#include "crypt_dialog_ids.h"
#include "file_crypt.h"

// What the dialog is opened with. The key and verify buffers are the dialog's; they
// are wiped whenever it ends, whichever way.
struct CryptRequest {
    bool encrypt = true;
    const char* path = nullptr;  // the file's full path
    char key[kCryptKeyCap] = {};
    char verify[kCryptKeyCap] = {};
    CryptOutcome outcome = CryptOutcome::BadKey;  // Done once the file was transformed
};

INT_PTR CALLBACK ENCRYPTDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog for the request; reports a failed transformation itself.
void RunCryptDialog(HINSTANCE instance, HWND owner, CryptRequest& request);
// The same for the file at the full path; Done once the file was transformed.
CryptOutcome RunCryptDialog(HINSTANCE instance, HWND owner, bool encrypt, const char* path);
