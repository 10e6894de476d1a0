// The "Handy Conversion Table" dialog "CONVERSIONS": a picture of the table
// between the decimal units and the ordinary ones.
#pragma once

#include <windows.h>

#include "win_guards.h"

void RunConversionDialog(HWND owner);
// The table drawn black on white, one bit a pixel.
GdiObject<HBITMAP> MakeConversionPicture();

INT_PTR CALLBACK CONVERTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
