// The modal viewer (dialog 504, VIEWFILEDLGPROC): the first bytes of one file,
// as text or as a hex dump.
#pragma once

#include <windows.h>

#include "viewer_dialog_ids.h"

// The init parameter is the file's full path (const char*).
INT_PTR CALLBACK VIEWFILEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Shows the file at the full path `path`, owned by `owner`; returns when the viewer closes.
void RunViewerDialog(HINSTANCE instance, HWND owner, const char* path);
