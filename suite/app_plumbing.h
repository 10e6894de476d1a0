// Start-up pieces every program repeats: one running copy, class
// registration, the message loop, and the place a window comes back to.
#pragma once

#include <windows.h>

#include "win_guards.h"

// One running copy per name, held by a named mutex for the life of the guard.
// What a second start does (exit code, hand-over) stays each program's own.
class SingleInstance {
public:
    explicit SingleInstance(const char* mutexName);
    // False for a second copy, and when the mutex could not be made at all.
    bool first() const { return first_; }

private:
    HandleGuard mutex_;
    bool first_ = false;
};

// One window class. Registering a class this process already has is success,
// so a program that makes a second window of a kind never fails on it.
struct WindowClassSpec {
    const char* name = nullptr;
    WNDPROC proc = nullptr;
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    int extraBytes = 0;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;  // null: the arrow
    HBRUSH background = nullptr;
};
bool RegisterWindowClass(HINSTANCE instance, const WindowClassSpec& spec);

// What the loop offers a message to before translating and dispatching it.
struct MessageHooks {
    HWND accelWindow = nullptr;
    HACCEL accel = nullptr;
    // True when it took the message (a modeless dialog's IsDialogMessage, say).
    bool (*preTranslate)(MSG& msg, void* context) = nullptr;
    void* context = nullptr;
};
// One message through the hooks, then TranslateMessage and DispatchMessage.
void DispatchWithHooks(MSG& msg, const MessageHooks& hooks);
// GetMessage until WM_QUIT; returns its exit code.
int RunMessageLoop(const MessageHooks& hooks = {});

// The frame a window comes back to when restored, in screen coordinates:
// its rectangle now, or while minimised or maximised its normal place
// (which Windows gives relative to the work area and Wine does not).
RECT RestoredFrameRect(HWND hwnd);

// True when some screen shows part of the frame: a saved place that no screen
// shows any more would start a window where it can never be seen.
bool OnSomeScreen(const RECT& frame);
