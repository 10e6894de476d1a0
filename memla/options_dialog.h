// A note's options: its size step and title, and the way to its alarm.
#pragma once

#include <windows.h>

void RunOptionsDialog(HINSTANCE instance, HWND note);
