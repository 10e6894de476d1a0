// The button window ("zindlebutton", ZINDLEBUTTONPROC): a small square popup
// with an icon and a caption that launches its program, takes dropped files
// and is dragged about on a grid.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "button_record.h"
#include "button_rules.h"
#include "win_guards.h"

// What a button is made from. A command line (args with at least the
// launcher's own path) is parsed into `pending` while the window is made;
// without one, `pending` is used as it is.
struct AddButtonRequest {
    PendingButton pending;
    const std::vector<std::wstring>* args = nullptr;
    // Set when the button refused itself and has told the user why.
    bool refusedWithMessage = false;
};

// The window's own state, kept in its window-extra bytes.
struct ButtonState {
    explicit ButtonState(const CREATESTRUCTA&) {}
    ButtonRecord record;
    IconGuard icon;
};

bool RegisterButtonClass(HINSTANCE instance);
LRESULT CALLBACK ZINDLEBUTTONPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The state of one of our buttons; null for any other window.
ButtonState* ButtonStateOf(HWND button);
const ButtonRecord* ButtonRecordOf(HWND button);

// Gives a made button its icon, record, size and place, and shows it.
void FinishButton(HWND button, PendingButton& pending);
// The size a button has for its `small` flag.
ButtonSize SizeFor(bool small);
// Redraws only the frame, straight to the window.
void RedrawButtonFrame(HWND button, bool pressed);
// The icon of a file at an index, or null; never the "not an icon file" answer.
HICON ExtractOwnIcon(const std::string& file, int index);
// The default button icon, a handle of our own.
HICON DefaultButtonIcon();
