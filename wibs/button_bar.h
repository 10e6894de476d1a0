// The button bar ("ButtonBar", BUTTONBARPROC) of the open form: eight picture
// buttons with their tips, the filter box and the path box.
#pragma once

#include <windows.h>

struct WibState;

constexpr char kButtonBarClass[] = "ButtonBar";

LRESULT CALLBACK BUTTONBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Writes a path into the button bar's path box.
void SetPathBoxText(HWND buttonBar, const char* text);
// Enter in the filter box or the path box applies it as leaving the box does: the
// focus goes back to the main window. True when the message was that key.
bool EnterInBarBox(const WibState& wib, const MSG& msg);
