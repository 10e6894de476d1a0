// What a key that reaches a wib's main window asks for. Window-free.
#pragma once

#include "wib_geometry.h"

// The virtual keys the main window acts on (the platform's VK_ values).
constexpr unsigned kKeyReturn = 0x0D;
constexpr unsigned kKeyPageUp = 0x21;
constexpr unsigned kKeyPageDown = 0x22;
constexpr unsigned kKeyEnd = 0x23;
constexpr unsigned kKeyHome = 0x24;
constexpr unsigned kKeyLeft = 0x25;
constexpr unsigned kKeyUp = 0x26;
constexpr unsigned kKeyRight = 0x27;
constexpr unsigned kKeyDown = 0x28;
constexpr unsigned kKeyInsert = 0x2D;
constexpr unsigned kKeyDelete = 0x2E;

enum class KeyDownAction { None, StartDelete, CreateDir, MoveFocus, OpenFocus };

// WM_KEYDOWN: nothing on the icon form; Delete needs a selection; Insert needs the open
// form. On the open form the arrows, Home, End, Page Up and Page Down move the list's
// focus cell and Enter opens its entry.
KeyDownAction KeyDownActionFor(unsigned virtualKey, bool iconic, bool anySelected);
// The move a key asks for (None for keys that move nothing).
ListMove ListMoveFor(unsigned virtualKey);

enum class CharAction { None, SwapWithPrevious, GoToDrive, GoToRoot, ToggleFocus };

struct CharCommand {
    CharAction action = CharAction::None;
    char drive = 0;  // upper case, for GoToDrive
};

// WM_CHAR: "-" swaps with the previous directory when there is one; a letter whose drive
// index is below driveCount and that is not the current drive goes to that drive;
// backslash and slash go to the root; a space toggles the focus cell's selection (on
// the open form). Everything else does nothing.
CharCommand CharCommandFor(unsigned character, char driveLetter, int driveCount, bool havePrevDir);
