// The exports of kivhook.dll, the system-wide hooks of the host and mulp.
// A program installs a hook itself with SetWindowsHookEx and the library's
// procedure, then hands the hook and its window to the library through the
// SET... call; the library keeps them in one copy that every process sees.
#pragma once

#include <windows.h>

extern "C" {
// The hot key mulp wants: a virtual-key code and whether Ctrl and Shift must be down.
BOOL WINAPI SETHOTKEY(UINT virtualKey, UINT needsCtrl, UINT needsShift);
// mulp's window and its keyboard and shell hooks; registers the suite message.
BOOL WINAPI SETMULPHOOKDATA(HWND mulp, HHOOK keyboardHook, HHOOK shellHook);
LRESULT CALLBACK MULPKEYBOARDPROC(int code, WPARAM virtualKey, LPARAM keyData);
LRESULT CALLBACK MULPSHELLPROC(int code, WPARAM window, LPARAM param);
// The host's window and its mouse hook; notes the desktop window.
BOOL WINAPI SETKIVHOOKDATA(HWND host, HHOOK mouseHook);
LRESULT CALLBACK KIVMOUSEPROC(int code, WPARAM mouseMessage, LPARAM mouseHookRecord);
}
