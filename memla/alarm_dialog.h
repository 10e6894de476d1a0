// A note's alarm dialog: the days, the time, the date, the sound, the
// program and the notification. The alarm cannot ring while it is open.
#pragma once

#include <windows.h>

// Modal to `owner` (the note, or its options dialog); edits the alarm of `note`.
void RunAlarmDialog(HINSTANCE instance, HWND owner, HWND note);
