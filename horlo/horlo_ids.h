// Command and control numbers of the clock and its dialogs.
#pragma once

#define IDM_ABOUT_HORLO 100  // system menu "About Horlo..."

// The options dialog "ABOUT"
#define IDC_OPTIONS_OK 100
#define IDC_OPTIONS_FONTS 101
#define IDC_OPTIONS_EXIT 102
#define IDC_OPTIONS_GROUP 103
#define IDC_OPTIONS_ON_TOP 104
#define IDC_OPTIONS_TEXT 105
#define IDC_OPTIONS_SHOW_CAPTION 106
#define IDC_OPTIONS_HERETIC 107
#define IDC_OPTIONS_DEFAULTS 108
#define IDC_OPTIONS_CONVERSIONS 109

// The conversion dialog "CONVERSIONS"
#define IDC_CONVERSIONS_FRAME 200
