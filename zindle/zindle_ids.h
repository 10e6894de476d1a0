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

// The options dialog, "Zindle options".
#define IDD_ZINDLE_OPTIONS 100
#define IDC_OPT_LAUNCH 100
#define IDC_OPT_OPTS 101
#define IDC_OPT_FILE 102
#define IDC_OPT_DIR 103
#define IDC_OPT_MINIMIZE 104
#define IDC_OPT_SMALL 106
#define IDC_OPT_HOT 107
#define IDC_OPT_ACCEPT 108
#define IDC_OPT_LAUNCH_NOW 109
#define IDC_OPT_MORE 110
#define IDC_OPT_DESTROY 111
#define IDC_OPT_ABOUT 112
#define IDC_OPT_HELP 113
#define IDC_OPT_ICON 203
#define IDC_OPT_LOADEXE 204

// The icon dialog, "More Zindle Options".
#define IDD_ZINDLE_ICON 101
#define IDC_ICON_FILE 201
#define IDC_ICON_SCROLL 202
#define IDC_ICON_SHOWN 203
#define IDC_ICON_BROWSE 205
#define IDC_ICON_CAPTION 206
#define IDC_ICON_FORGET 207
#define IDC_ICON_SMALLDEFAULT 208
#define IDC_ICON_SINGLECLICK 105
#define IDC_ICON_ACCEPT 108

// The filter of the icon file chooser.
#define IDS_ICON_FILTER 101
