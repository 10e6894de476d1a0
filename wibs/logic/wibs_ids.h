// Numbers shared by the wib's sources and its resource script: resources,
// child ids, commands and private messages. No <windows.h> needed.
#pragma once

// Resources.
#define IDI_WIBS 100
#define IDR_WIBS_ACCEL 103
#define IDR_WIBS_MENU 104
#define IDB_BUTTON_FIRST 100  // raised/pressed pairs 100..115

// Children of the main window.
#define IDC_FILE_LIST 100
#define IDC_INFO_BAR 101
#define IDC_BUTTON_BAR 102
#define IDC_RENAME_EDIT 103

// Children of the button bar.
#define IDC_BAR_BUTTON_FIRST 100  // eight buttons, 100..107
#define IDC_FILTER_EDIT 108
#define IDC_PATH_EDIT 109

// The attribute boxes of the file information popup and the group dialog.
#define IDC_ATTRIB_READONLY 301
#define IDC_ATTRIB_HIDDEN 302
#define IDC_ATTRIB_SYSTEM 303
#define IDC_ATTRIB_ARCHIVE 304

// Commands of the main window.
#define CMD_OPEN_ANOTHER 900
#define CMD_PARENT_DIR 901
#define CMD_ICONIZE 902
#define CMD_SETTINGS 903
#define CMD_DRIVE_BACK 904
#define CMD_DRIVE_NEXT 905
#define CMD_HELP 906
#define CMD_DUPLICATE 907
#define CMD_GROUP_ATTRIBS 908
#define CMD_REFRESH 909
#define CMD_FIND 910
#define CMD_VIEW 911
#define CMD_OPEN_OR_SETTINGS 912
#define CMD_EXIT 913
#define CMD_CREATE_DIR 914
#define CMD_DELETE 915
#define CMD_CONFIRM_DELETE 920
#define CMD_CONFIRM_COPY 921
#define CMD_CONFIRM_MOVE 922
#define CMD_CONFIRM_OVERWRITE 923
#define CMD_CONFIRM_OVERNEW 924
#define CMD_CONFIRM_DELDIR 925
#define CMD_SORT_DATE 930
#define CMD_SORT_SIZE 931
#define CMD_SORT_EXT 932
#define CMD_SORT_NAME 933
#define CMD_SHOW_COLOUR 940
#define CMD_SHOW_READONLY 941
#define CMD_SHOW_HIDDEN 942
#define CMD_SHOW_SYSTEM 943
#define CMD_SHOW_MENU 944
#define CMD_SHOW_TIME 950
#define CMD_SHOW_ATTRIBS 951
#define CMD_SHOW_SIZE 952
#define CMD_SHOW_DATE 953
#define CMD_ENCRYPT 960
#define CMD_DECRYPT 961
#define CMD_TOUCH 965

// Private messages (WM_USER + n); equal numbers mean different things to different classes.
#define WIBS_WM_USER 0x0400
// To the file list: steps of the long operations.
#define UM_COPY_NEXT (WIBS_WM_USER + 100)
#define UM_COPY_DO (WIBS_WM_USER + 101)
#define UM_MOVE_NEXT (WIBS_WM_USER + 102)
#define UM_MOVE_DO (WIBS_WM_USER + 103)
#define UM_DELETE_NEXT (WIBS_WM_USER + 104)
#define UM_DELETE_DO (WIBS_WM_USER + 105)
#define UM_ASK_OVERWRITE (WIBS_WM_USER + 106)
#define UM_FIND_START (WIBS_WM_USER + 107)
#define UM_FIND_NEXT (WIBS_WM_USER + 108)
// To the file list from the Confirm dialog: wParam is the button pressed (503-506).
#define UM_CONFIRM_ANSWER (WIBS_WM_USER + 110)
// To the Confirm dialog.
#define UM_CONFIRM_COPY (WIBS_WM_USER + 100)
#define UM_CONFIRM_MOVE (WIBS_WM_USER + 101)
#define UM_CONFIRM_DELETE (WIBS_WM_USER + 102)
#define UM_CONFIRM_OVERWRITE (WIBS_WM_USER + 103)
#define UM_CONFIRM_SOURCE (WIBS_WM_USER + 104)  // lParam: the text
#define UM_CONFIRM_TARGET (WIBS_WM_USER + 105)  // lParam: the text
#define UM_PROGRESS_START (WIBS_WM_USER + 109)  // wParam: the number of steps
#define UM_PROGRESS_STEP (WIBS_WM_USER + 110)   // wParam: steps done since the last (0 counts as 1)
#define UM_PROGRESS_END (WIBS_WM_USER + 111)
// To the info bar.
#define UM_INFO_TEXT (WIBS_WM_USER + 100)
