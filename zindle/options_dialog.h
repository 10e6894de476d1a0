// The options dialog of a button ("Zindle options") and its "More ..." dialog.
#pragma once

#include <windows.h>

// Runs the options dialog on a button: 0 accepted or cancelled, 1 destroy
// the button, 2 accepted and launch.
int OpenOptionsDialog(HWND button);
