// A test's witness of what reaches programs: a get-message hook in every
// process that records each mouse-button and key message as it is taken
// from a queue, into one shared list that the test reads.
#pragma once

#include <windows.h>

struct SpiedMessage {
    UINT message;
    HWND window;
    WPARAM wParam;
    LPARAM lParam;
    DWORD process;
};

extern "C" {
// Install it with the address GetProcAddress gives, so that other processes find it.
LRESULT CALLBACK SPYGETMESSAGEPROC(int code, WPARAM removal, LPARAM message);
void WINAPI SpyClear();
LONG WINAPI SpyCount();
BOOL WINAPI SpyMessage(LONG index, SpiedMessage* out);
}
