#include "key_table.h"

KeyDownAction KeyDownActionFor(unsigned virtualKey, bool iconic, bool anySelected) {
    if (iconic) return KeyDownAction::None;
    if (virtualKey == kKeyDelete) return anySelected ? KeyDownAction::StartDelete : KeyDownAction::None;
    if (virtualKey == kKeyInsert) return KeyDownAction::CreateDir;
    return KeyDownAction::None;
}

CharCommand CharCommandFor(unsigned character, char driveLetter, int driveCount, bool havePrevDir) {
    if (character == '-') return havePrevDir ? CharCommand{CharAction::SwapWithPrevious} : CharCommand{};
    if (character == '\\' || character == '/') return CharCommand{CharAction::GoToRoot};
    char letter = 0;
    if (character >= 'a' && character <= 'z') letter = static_cast<char>(character - 'a' + 'A');
    if (character >= 'A' && character <= 'Z') letter = static_cast<char>(character);
    if (!letter) return {};
    char current = driveLetter >= 'a' && driveLetter <= 'z' ? static_cast<char>(driveLetter - 'a' + 'A') : driveLetter;
    if (letter - 'A' >= driveCount || letter == current) return {};
    return CharCommand{CharAction::GoToDrive, letter};
}
