// What a key that reaches a wib's main window asks for, and the drive
// stepping of the previous/next drive commands. Window-free.
#pragma once

#include <functional>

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

// The letter before (step -1) or after (step +1) a drive letter, wrapping between A and Z.
char StepDriveLetter(char letter, int step);

// Steps from the current drive until a drive answers (the current one always does, so
// the walk ends at the latest when it comes round to it). Each candidate is asked once;
// 0 when not even the current drive answers.
char FindAnsweringDrive(char current, int step, const std::function<bool(char)>& answers);
