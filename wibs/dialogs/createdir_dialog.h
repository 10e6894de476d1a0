// The create-directory dialog "createdir" (CREATEDIRDLGPROC).
#pragma once

#include <windows.h>

#include <cstddef>

#include "createdir_dialog_ids.h"

INT_PTR CALLBACK CREATEDIRDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Asks for a directory name; true (name filled, never empty) when accepted.
bool RunCreateDirDialog(HINSTANCE instance, HWND owner, char* name, size_t cap);
