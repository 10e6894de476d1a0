// The modal viewer: the first bytes of one file, as text or as a hex dump.
#pragma once

#include <windows.h>

// Shows the file at the full path `path`, owned by `owner`; returns when the viewer closes.
void RunViewerDialog(HINSTANCE instance, HWND owner, const char* path);
