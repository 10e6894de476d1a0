// mulp, the host's companion, as a small stand-in: a window that installs
// the keyboard and shell hooks of kivhook.dll and logs what they send it.
#pragma once

#include <windows.h>

inline constexpr char kMulpClass[] = "mulp";

bool RegisterMulpWindow(HINSTANCE instance);
HWND CreateMulpWindow(HINSTANCE instance);
