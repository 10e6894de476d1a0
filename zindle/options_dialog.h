// The options dialog of a button ("Zindle options", OPTIONSDLGPROC) and its
// "More ..." dialog ("More Zindle Options", ICONDLGPROC). Both change the
// button's record directly.
#pragma once

#include <windows.h>

// Runs the options dialog on a button: 0 accepted or cancelled, 1 destroy
// the button, 2 accepted and launch.
int OpenOptionsDialog(HWND button);

INT_PTR CALLBACK OPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ICONDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
