// The create-directory dialog "createdir" (CREATEDIRDLGPROC).
#pragma once

#include <windows.h>

#include <cstddef>

INT_PTR CALLBACK CREATEDIRDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Asks for a directory name; true (name filled, never empty) when accepted.
bool RunCreateDirDialog(HWND owner, char* name, size_t cap);
