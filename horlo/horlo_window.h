// The clock window, class "Horlo".
#pragma once

#include <windows.h>

inline constexpr char kHorloClass[] = "Horlo";

bool registerHorloClass(HINSTANCE instance, HICON icon);
HWND createHorloWindow(HINSTANCE instance);
LRESULT CALLBACK HORLOPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
