// The clock window, class "Horlo".
#pragma once

#include <windows.h>

inline constexpr char kHorloClass[] = "Horlo";

bool RegisterHorloClass(HINSTANCE instance, HICON icon);
HWND CreateHorloWindow(HINSTANCE instance);
LRESULT CALLBACK HORLOPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
