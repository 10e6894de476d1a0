// The launcher's hidden main window ("Zindle", ZINDLEPROC): it owns the
// buttons, answers the suite message, takes forwarded command lines and the
// accelerators, and ends the program when the last button is gone.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The launcher's start once it may run: its classes, the main window and the
// suite message. Null when the main window cannot be made.
HWND StartLauncher(HINSTANCE instance);
LRESULT CALLBACK ZINDLEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Makes the stored buttons of the current desktop.
void RestoreButtons();
// Makes one button from a command line (slot 0 the launcher's path).
void AddCommandLineButton(const std::vector<std::wstring>& args);
