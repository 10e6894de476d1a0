// The Duplicate dialog (dialog 502, DUPLICATEDLGPROC): shows the source and lets the
// user edit the target.
#pragma once

#include <windows.h>

#include <cstddef>

#include "duplicate_dialog_ids.h"

INT_PTR CALLBACK DUPLICATEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Shows source and target; true with target replaced by what was entered (at most cap - 1
// characters) when "&Duplicate" was pressed.
bool RunDuplicateDialog(HINSTANCE instance, HWND owner, const char* source, char* target, size_t cap);
