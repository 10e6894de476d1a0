// Resource numbers and private messages of the launcher.
#pragma once

#define IDI_ZINDLE 100         // the program
#define IDI_ZINDLE_BUTTON 102  // a button whose program has no icon
#define IDR_ZINDLE_KEYS 100    // accelerators

// Accelerator commands, all on the active button.
#define IDM_ZINDLE_OPTIONS 101
#define IDM_ZINDLE_LAUNCH 102
#define IDM_ZINDLE_CLOSE 103
#define IDM_ZINDLE_HELP 104

// To the main window: make one button (lParam: an AddButtonRequest of this process).
#define UM_ADDBUTTON (WM_USER + 100)
// To the main window: the last button is gone.
#define UM_NOBUTTONS (WM_USER + 101)
// To the main window: make the buttons of command lines forwarded by later starts.
#define UM_FORWARDED (WM_USER + 102)
// To a button: launch it.
#define UM_LAUNCH (WM_USER + 200)
