// The about box: the program's icon, name and version; a click or Esc closes it.
#pragma once

#include <windows.h>

void RunAboutBox(HINSTANCE instance, HWND owner);
