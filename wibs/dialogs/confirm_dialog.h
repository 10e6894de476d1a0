// The Confirm dialog of the file operations (dialog 500, CONFIRMDLGPROC): modeless,
// hidden until an operation shows it. It shows the pair of the step at hand and the
// progress of a file copy, and hands each button pressed to the window it was made
// for, as UM_CONFIRM_ANSWER with the button's id (Esc counts as "&Stop").
#pragma once

#include <windows.h>

#include "confirm_dialog_ids.h"

INT_PTR CALLBACK CONFIRMDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Made hidden, owned by owner; the answers go to answerTo. Null when it could not be made.
HWND CreateConfirmDialog(HINSTANCE instance, HWND owner, HWND answerTo);
