// The combined about box and options dialog "ABOUT".
#pragma once

#include <windows.h>

#include "horlo_settings.h"

// Runs the dialog, modal to `owner`. The check boxes reach `options` only on
// "Ok"; a font or colour chosen (or set by "Defaults") is kept at once.
// Returns 0 for "Ok", 1 for "Exit", -1 when the dialog could not open.
INT_PTR RunOptionsDialog(HWND owner, ClockOptions* options);

INT_PTR CALLBACK ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
