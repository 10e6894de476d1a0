/*
 * Maps raw key codes and typed characters to actions and holds no state. Key-down messages go
 * through KeyDownActionFor, which asks ListMoveFor last, so a list key arrives as MoveFocus and
 * the caller asks ListMoveFor again for the direction. Typed characters take their own path
 * through CharCommandFor.
 */
#include "key_table.h"

KeyDownAction KeyDownActionFor(unsigned virtualKey, bool iconic, bool anySelected) {
    // Tested first, so that no key, not even Delete with a selection, acts on the icon form.
    if (iconic) return KeyDownAction::None;
    if (virtualKey == kKeyDelete) return anySelected ? KeyDownAction::StartDelete : KeyDownAction::None;
    if (virtualKey == kKeyInsert) return KeyDownAction::CreateDir;
    if (virtualKey == kKeyReturn) return KeyDownAction::OpenFocus;
    return ListMoveFor(virtualKey) != ListMove::None ? KeyDownAction::MoveFocus : KeyDownAction::None;
}

ListMove ListMoveFor(unsigned virtualKey) {
    switch (virtualKey) {
    case kKeyUp: return ListMove::Up;
    case kKeyDown: return ListMove::Down;
    case kKeyLeft: return ListMove::Left;
    case kKeyRight: return ListMove::Right;
    case kKeyHome: return ListMove::Home;
    case kKeyEnd: return ListMove::End;
    case kKeyPageUp: return ListMove::PageUp;
    case kKeyPageDown: return ListMove::PageDown;
    default: return ListMove::None;
    }
}

CharCommand CharCommandFor(unsigned character, char driveLetter, int driveCount, bool havePrevDir) {
    if (character == '-') return havePrevDir ? CharCommand{CharAction::SwapWithPrevious} : CharCommand{};
    if (character == '\\' || character == '/') return CharCommand{CharAction::GoToRoot};
    if (character == ' ') return CharCommand{CharAction::ToggleFocus};
    char letter = 0;
    if (character >= 'a' && character <= 'z') letter = static_cast<char>(character - 'a' + 'A');
    if (character >= 'A' && character <= 'Z') letter = static_cast<char>(character);
    if (!letter) return {};
    // Both letters are in upper case before they are compared, so "c" on drive "C" does nothing.
    char current = driveLetter >= 'a' && driveLetter <= 'z' ? static_cast<char>(driveLetter - 'a' + 'A') : driveLetter;
    // With driveCount 3 the letters A to C pass; "d" gives index 3 and is refused.
    if (letter - 'A' >= driveCount || letter == current) return {};
    return CharCommand{CharAction::GoToDrive, letter};
}
