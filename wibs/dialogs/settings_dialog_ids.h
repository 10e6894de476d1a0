// Controls and results of the settings dialog "wibs"; shared by its resource
// script and the code. No <windows.h> needed.
#pragma once

#define IDC_SET_SHOW_SIZE 110
#define IDC_SET_SHOW_DATE 111
#define IDC_SET_SHOW_TIME 112
#define IDC_SET_SHOW_ATTRIBS 113
#define IDC_SET_SORT 114
#define IDC_SET_SORT_NAME 115
#define IDC_SET_SORT_EXT 116
#define IDC_SET_SORT_SIZE 117
#define IDC_SET_SORT_DATE 118
#define IDC_SET_ACCEPT 119
#define IDC_SET_FONT 121
#define IDC_SET_EXIT 122
#define IDC_SET_CONFIRM_DELETE 123
#define IDC_SET_CONFIRM_COPY 124
#define IDC_SET_CONFIRM_MOVE 125
#define IDC_SET_CONFIRM_OVERWRITE 126
#define IDC_SET_CONFIRM_DELDIR 127
#define IDC_SET_CONFIRM_OVERNEW 128
#define IDC_SET_SHOW_MENU 129
#define IDC_SET_SHOW_COLOUR 130
#define IDC_SET_SHOW_SYSTEM 131
#define IDC_SET_SHOW_HIDDEN 132
#define IDC_SET_SHOW_READONLY 133

// The settings dialog's results.
#define SETTINGS_EXIT 0
#define SETTINGS_CANCEL 1
#define SETTINGS_ACCEPTED 2
