// The key rules of a wib, without windows.
#include "key_table.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules that turn keys and characters into commands, using plain values in place of
// window messages. Key-down rules yield an action, which for the movement keys is the general
// MoveFocus; a separate lookup names the direction. Character rules yield an action that may carry
// a drive letter.
struct KeyDownCase {
    unsigned key;
    bool iconic;
    bool selected;
    KeyDownAction expected;
};

// Deleting needs a selection and an open wib, while Insert and Return work without a selection. In
// the iconic state the listed keys do nothing.
TEST(WibsKeyTable, KeyDown) {
    const KeyDownCase cases[] = {
        {kKeyDelete, false, true, KeyDownAction::StartDelete}, {kKeyDelete, false, false, KeyDownAction::None},
        {kKeyDelete, true, true, KeyDownAction::None},         {kKeyInsert, false, false, KeyDownAction::CreateDir},
        {kKeyInsert, true, false, KeyDownAction::None},        {0x41 /* A */, false, true, KeyDownAction::None},
        {0x74 /* F5 */, false, true, KeyDownAction::None},     {kKeyDown, false, false, KeyDownAction::MoveFocus},
        {kKeyPageUp, false, false, KeyDownAction::MoveFocus},  {kKeyHome, true, false, KeyDownAction::None},
        {kKeyReturn, false, false, KeyDownAction::OpenFocus},  {kKeyReturn, true, false, KeyDownAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyDownActionFor(c.key, c.iconic, c.selected), c.expected)
            << "key " << c.key << " iconic " << c.iconic;
}

struct CharCase {
    unsigned character;
    char drive;
    int driveCount;
    // Decides whether '-' has a directory to swap back to; without one the character does nothing.
    bool havePrev;
    CharAction action;
    char target;
};

// Drive letters match in either case and come back in upper case. The count limits them: with 5
// drives 'e' is accepted and 'f' is not. '@' sits directly before 'A' and 0xE9 lies outside ASCII,
// so both probe the edges of the letter test.
TEST(WibsKeyTable, Characters) {
    const CharCase cases[] = {
        {'-', 'C', 26, true, CharAction::SwapWithPrevious, 0},
        {'-', 'C', 26, false, CharAction::None, 0},
        {'\\', 'C', 26, false, CharAction::GoToRoot, 0},
        {'/', 'C', 26, false, CharAction::GoToRoot, 0},
        {'d', 'C', 26, false, CharAction::GoToDrive, 'D'},
        {'D', 'C', 26, false, CharAction::GoToDrive, 'D'},
        {'c', 'C', 26, false, CharAction::None, 0},  // its own drive
        {'C', 'c', 26, false, CharAction::None, 0},
        {'e', 'C', 5, false, CharAction::GoToDrive, 'E'},  // five drives: e is the last
        {'f', 'C', 5, false, CharAction::None, 0},
        {'z', 'C', 26, false, CharAction::GoToDrive, 'Z'},
        {'1', 'C', 26, false, CharAction::None, 0},
        {0xE9 /* e acute */, 'C', 26, false, CharAction::None, 0},
        {'@', 'C', 26, false, CharAction::None, 0},
        {' ', 'C', 26, false, CharAction::ToggleFocus, 0},
    };
    for (const auto& c : cases) {
        const CharCommand got = CharCommandFor(c.character, c.drive, c.driveCount, c.havePrev);
        EXPECT_EQ(got.action, c.action) << "char " << c.character;
        // The drive is compared for GoToDrive alone; the 0 in the other rows is a filler, not an
        // expected result.
        if (c.action == CharAction::GoToDrive) {
            EXPECT_EQ(got.drive, c.target) << "char " << c.character;
        }
    }
}

// Return and Insert have key-down actions of their own but are no moves, so they must map to None.
TEST(WibsKeyTable, ListMoves) {
    const struct {
        unsigned key;
        ListMove move;
    } cases[] = {
        {kKeyUp, ListMove::Up},         {kKeyDown, ListMove::Down},         {kKeyLeft, ListMove::Left},
        {kKeyRight, ListMove::Right},   {kKeyHome, ListMove::Home},         {kKeyEnd, ListMove::End},
        {kKeyPageUp, ListMove::PageUp}, {kKeyPageDown, ListMove::PageDown}, {kKeyReturn, ListMove::None},
        {kKeyInsert, ListMove::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ListMoveFor(c.key), c.move) << c.key;
}

}  // namespace
