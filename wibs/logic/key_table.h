// What a key that reaches a wib's main window asks for. Window-free.
#pragma once

// The two virtual keys the main window acts on (the platform's VK_INSERT and VK_DELETE).
constexpr unsigned kKeyInsert = 0x2D;
constexpr unsigned kKeyDelete = 0x2E;

enum class KeyDownAction { None, StartDelete, CreateDir };

// WM_KEYDOWN: nothing on the icon form; Delete needs a selection; Insert needs the open form.
KeyDownAction KeyDownActionFor(unsigned virtualKey, bool iconic, bool anySelected);

enum class CharAction { None, SwapWithPrevious, GoToDrive, GoToRoot };

struct CharCommand {
    CharAction action = CharAction::None;
    char drive = 0;  // upper case, for GoToDrive
};

// WM_CHAR: "-" swaps with the previous directory when there is one; a letter whose drive
// index is below driveCount and that is not the current drive goes to that drive;
// backslash and slash go to the root. Everything else does nothing.
CharCommand CharCommandFor(unsigned character, char driveLetter, int driveCount, bool havePrevDir);
