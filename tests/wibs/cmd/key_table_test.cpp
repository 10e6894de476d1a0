// The key rules and the drive stepping of a wib, without windows.
#include "key_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the key and drive rules as plain functions, with tables of inputs and expected results.
// What a running wib would know (icon form or open, selection, current drive, number of drives, a
// previous directory) is passed in as arguments, so no window is needed. Whether a drive answers
// comes from a callback, which lets the last test record the order of the questions as well as the
// result.
struct KeyDownCase {
    unsigned key;
    bool iconic;
    bool selected;
    KeyDownAction expected;
};

TEST(WibsKeyTable, KeyDown) {
    // Delete needs the open form and a selection, Insert only the open form. Letters and function
    // keys do nothing at this stage.
    const KeyDownCase cases[] = {
        {kKeyDelete, false, true, KeyDownAction::StartDelete}, {kKeyDelete, false, false, KeyDownAction::None},
        {kKeyDelete, true, true, KeyDownAction::None},         {kKeyInsert, false, false, KeyDownAction::CreateDir},
        {kKeyInsert, true, false, KeyDownAction::None},        {0x41 /* A */, false, true, KeyDownAction::None},
        {0x74 /* F5 */, false, true, KeyDownAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyDownActionFor(c.key, c.iconic, c.selected), c.expected)
            << "key " << c.key << " iconic " << c.iconic;
}

// target matters only for GoToDrive; the other rows hold 0 there and it is not compared.
struct CharCase {
    unsigned character;
    char drive;
    int driveCount;
    bool havePrev;
    CharAction action;
    char target;
};

TEST(WibsKeyTable, Characters) {
    // The drive count limits the letters: with 5 drives 'e' has index 4 and passes, 'f' has index
    // 5 and does nothing. '@' is the character just before 'A', so it tests the lower edge of the
    // letter range.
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
    };
    for (const auto& c : cases) {
        const CharCommand got = CharCommandFor(c.character, c.drive, c.driveCount, c.havePrev);
        EXPECT_EQ(got.action, c.action) << "char " << c.character;
        if (c.action == CharAction::GoToDrive) {
            EXPECT_EQ(got.drive, c.target) << "char " << c.character;
        }
    }
}

// The result is upper case even for a lower-case start: 'q' plus 1 is 'R'.
TEST(WibsKeyTable, StepDriveLetterWraps) {
    EXPECT_EQ(StepDriveLetter('C', -1), 'B');
    EXPECT_EQ(StepDriveLetter('A', -1), 'Z');
    EXPECT_EQ(StepDriveLetter('Z', 1), 'A');
    EXPECT_EQ(StepDriveLetter('q', 1), 'R');
}

struct DriveWalkCase {
    char current;
    int step;
    std::string answering;  // drives that answer
    char expected;
    std::string asked;  // candidates in the order they were tried
};

TEST(WibsKeyTable, FindAnsweringDrive) {
    // The walk starts one step away from the current drive and asks that drive last, as the 26th
    // candidate. From C backwards it asks B and A, wraps to Z, and stops there because Z answers.
    const DriveWalkCase cases[] = {
        {'C', 1, "CQZ", 'Q', "DEFGHIJKLMNOPQ"},
        {'C', -1, "CQZ", 'Z', "BAZ"},
        {'Q', 1, "CQZ", 'Z', "RSTUVWXYZ"},
        {'Z', 1, "CQZ", 'C', "ABC"},
        {'C', 1, "C", 'C', "DEFGHIJKLMNOPQRSTUVWXYZABC"},  // comes round to itself
        {'C', 1, "", 0, "DEFGHIJKLMNOPQRSTUVWXYZABC"},     // not even itself: nothing
    };
    for (const auto& c : cases) {
        std::string asked;
        // The callback logs each candidate before answering, so the comparison of asked also
        // catches a drive that is skipped, asked twice, or asked after one has answered.
        const char got = FindAnsweringDrive(c.current, c.step, [&](char d) {
            asked += d;
            return c.answering.find(d) != std::string::npos;
        });
        EXPECT_EQ(got, c.expected) << c.current << " step " << c.step;
        EXPECT_EQ(asked, c.asked) << c.current << " step " << c.step;
    }
}

}  // namespace
