// The clock window, class "Horlo".
#pragma once

#include <windows.h>

inline constexpr char kHorloClass[] = "Horlo";
// Where a clock without saved settings starts: beside the meter's first place.
inline constexpr POINT kClockFirstPlace{220, 10};

bool RegisterHorloClass(HINSTANCE instance, HICON icon);
HWND CreateHorloWindow(HINSTANCE instance);
LRESULT CALLBACK HORLOPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
