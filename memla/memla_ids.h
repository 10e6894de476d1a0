// Resource, command and control numbers of the notes pad. The numbers are the
// ones the pad's files, menus and dialogs have always used.
#pragma once

#define IDR_MEMLA_MENU 100
#define IDR_MEMLA_ACCEL 100
#define IDI_MEMLA 100
#define IDI_ALARM_CLOCK 103
#define IDI_ALARM_MARK 107

#define IDD_ABOUT 101
#define IDD_OPTIONS 102
#define IDD_ALARM 104
#define IDD_NOTIFY 105

// Pad commands.
#define IDM_NEW 100
#define IDM_SAVE 101
#define IDM_ARRANGE 102
#define IDM_PRESET 103
#define IDM_FONT 104
#define IDM_EXIT 105
#define IDM_CONTENTS 106
#define IDM_ABOUT 107

// Note system commands; the pad passes 201 and 202 on from its keys.
#define IDM_NOTE_OPTIONS 201
#define IDM_NOTE_ALARM 202
#define IDM_NOTE_CUT 203
#define IDM_NOTE_COPY 204
#define IDM_NOTE_PASTE 205

// The note's edit control.
#define IDC_NOTE_EDIT 100

// About box.
#define IDC_ABOUT_ICON 110
#define IDC_ABOUT_NAME 111
#define IDC_ABOUT_VERSION 112

// Options dialog.
#define IDC_OPT_SMALLER 301  // 301 to 305: size steps 0 to 4
#define IDC_OPT_LARGER 305
#define IDC_OPT_GROUP 306
#define IDC_OPT_ACCEPT 307
#define IDC_OPT_CANCEL 308
#define IDC_OPT_TITLE 309
#define IDC_OPT_ALARM 310
#define IDC_OPT_ICON 311
#define IDC_OPT_TITLE_LABEL 312

// Alarm dialog.
#define IDC_ALARM_MON 201  // 201 to 207: Monday to Sunday, weekday bits 0 to 6
#define IDC_ALARM_SUN 207
#define IDC_ALARM_HOUR 208
#define IDC_ALARM_MINUTE 209
#define IDC_ALARM_AM 210  // 210 to 212: clock modes 0 to 2
#define IDC_ALARM_PM 211
#define IDC_ALARM_24 212
#define IDC_ALARM_MONTH 213
#define IDC_ALARM_DAY 214
#define IDC_ALARM_YEAR 215
#define IDC_ALARM_NOTIFY 216
#define IDC_ALARM_SOUND 217
#define IDC_ALARM_SOUND_FILE 218
#define IDC_ALARM_SOUND_BROWSE 219
#define IDC_ALARM_EXECUTE 220
#define IDC_ALARM_PROGRAM 221
#define IDC_ALARM_PROGRAM_BROWSE 222
#define IDC_ALARM_DATE 223
#define IDC_ALARM_USE 224
#define IDC_ALARM_ONE_TIME 225
#define IDC_ALARM_ACCEPT 307
#define IDC_ALARM_CANCEL 308
#define IDC_ALARM_ICON 226

// The filters of the two Browse buttons.
#define IDS_SOUND_FILTER 1
#define IDS_PROGRAM_FILTER 2

// Notification box.
#define IDC_NOTIFY_SLEEP 401
#define IDC_NOTIFY_THANKS 402
#define IDC_NOTIFY_MINUTES 403
#define IDC_NOTIFY_TEXT 404
#define IDC_NOTIFY_DATE 405
#define IDC_NOTIFY_TIME 406
#define IDC_NOTIFY_MISSED 407
#define IDC_NOTIFY_TITLE 309
#define IDC_NOTIFY_ICON 408
