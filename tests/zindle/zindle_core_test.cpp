// The launcher's window-free rules: the command line, the stored lines, the
// position rules, the forwarded block and the small texts, as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "button_record.h"
#include "button_rules.h"
#include "command_line.h"
#include "forward_args.h"
#include "launch_rules.h"
#include "stored_line.h"
#include "suite_facts.h"

namespace {

// Checks the launcher's pure rules by feeding tables of inputs to free functions and comparing the
// results with literal values, without opening a window. Descriptions of a button are followed
// from the command line or a stored line into a PendingButton, then into a ButtonRecord and back
// to text. The remaining tests cover placement on the screen, drop and error texts, packed
// argument blocks and the dialog's small rules. Tests share no changing state, so they can run in
// any order. The 640 by 480 screen here is the one the scaling and edge numbers in the tables are
// worked out for.
constexpr ScreenSize kVga{640, 480};

// Puts the launcher's own path first, as in a real argument list, so Args({}) is a list of one and
// not an empty one. The texts are copied into strings, which is why callers may pass c_str() of a
// temporary.
std::vector<std::string> Args(std::initializer_list<const char*> rest) {
    std::vector<std::string> a{"c:\\zindle\\zindle.exe"};
    for (const char* r : rest) a.emplace_back(r);
    return a;
}

// --- Command line ---------------------------------------------------------------------

TEST(ZindleCommandLine, OptionsShapeThePendingButton) {
    // Upper-case -X and -Y are shares of the screen in units of 1/8192: 4096 * 640 / 8192 = 320,
    // and 9000 is held to the full 640. Lower-case -x and -y are plain pixels held to 16 bits, so
    // 70000 becomes 32767. A value may be joined to its letter or be the next argument, and
    // unreadable digits count as 0.
    struct Case {
        std::vector<std::string> args;
        int x, y;
        bool small;
        const char* caption;
    } cases[] = {
        {Args({"-X", "4096", "-Y", "8192", "a.exe"}), 320, 480, false, ""},
        {Args({"-X", "-5", "a.exe"}), 0, 0, false, ""},
        {Args({"-X", "9000", "-Y9000", "a.exe"}), 640, 480, false, ""},
        {Args({"-x", "70000", "-y", "-70000", "a.exe"}), 32767, -32768, false, ""},
        {Args({"-x12", "-y", "34", "a.exe"}), 12, 34, false, ""},
        {Args({"-x", "12abc", "-y", "junk", "a.exe"}), 12, 0, false, ""},
        {Args({"-sb", "a.exe"}), 0, 0, true, ""},       // one letter per argument
        {Args({"-b", "-s", "a.exe"}), 0, 0, true, ""},  // the last one wins
        {Args({"-s", "-b", "a.exe"}), 0, 0, false, ""},
        {Args({"-c", "", "a.exe"}), 0, 0, false, ""},  // an empty caption leaves it empty
        {Args({"-cEditor", "a.exe"}), 0, 0, false, "Editor"},
        {Args({"-c", "A caption far too long", "a.exe"}), 0, 0, false, "A caption far t"},
        {Args({"-", "-q", "-c", "-s", "a.exe"}), 0, 0, false, "-s"},  // skipped ones; a value may begin with "-"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        PendingButton p;
        // Without a tail to fill, nullptr is accepted. A failed parse ends the test here, since
        // the field checks below would then say nothing about the row.
        ASSERT_EQ(ParseCommandLine(c.args, kVga, false, p, nullptr), ArgsResult::Ok);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.small, c.small);
        EXPECT_EQ(p.caption, c.caption);
        // Shows that the options took exactly their own values: one argument too many or too few
        // would leave something other than a.exe as the program.
        EXPECT_EQ(p.launch, "a.exe");
    }
}

// The first argument that is neither an option nor an option's value is the program, and option
// reading ends there. The next argument is the file and the rest are joined with single blanks, so
// "-n" and "-q" become "-n -q". In the last row "-x" is therefore a file name and "5" its options.
TEST(ZindleCommandLine, WhatFollowsTheProgramIsFileThenOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
        const char* opts;
    } cases[] = {
        {Args({"a.exe"}), "", ""},
        {Args({"a.exe", "readme.txt"}), "readme.txt", ""},
        {Args({"a.exe", "readme.txt", "-n"}), "readme.txt", "-n"},
        {Args({"a.exe", "readme.txt", "-n", "-q"}), "readme.txt", "-n -q"},
        {Args({"a.exe", "c:\\my docs\\a b.txt", "x y"}), "c:\\my docs\\a b.txt", "x y"},
        {Args({"-s", "a.exe", "-x", "5"}), "-x", "5"},  // no option after the program
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        PendingButton p;
        ArgsTail tail;
        ASSERT_EQ(ParseCommandLine(c.args, kVga, false, p, &tail), ArgsResult::Ok);
        EXPECT_EQ(tail.file, c.file);
        EXPECT_EQ(tail.opts, c.opts);
        // Only a found program takes them.
        EXPECT_EQ(p.file, "");
        // The parse leaves file and options in the tail; this second step moves them into the
        // button once the program's full path is known. The last two arguments are that path and
        // the current directory.
        FinishCommandLine(p, tail, "c:\\found.exe", "d:\\here");
        EXPECT_EQ(p.file, c.file);
        EXPECT_EQ(p.opts, c.opts);
    }
}

// Three failures are told apart: no program left after the options, an option at the end without
// its value, and a text over the limit. The limit also holds for the joined options: 200 and 100
// characters with the blank between them make 301, which is refused.
TEST(ZindleCommandLine, ArgumentsThatCannotMakeAButtonFailTheParse) {
    const std::string longPath = "c:\\" + std::string(300, 'p');
    struct Case {
        std::vector<std::string> args;
        ArgsResult result;
    } cases[] = {
        {Args({}), ArgsResult::NoProgram},
        {Args({"-s", "-y", "5"}), ArgsResult::NoProgram},
        {Args({"-x"}), ArgsResult::MissingValue},
        {Args({"-s", "-c"}), ArgsResult::MissingValue},
        {Args({"-d", longPath.c_str(), "a.exe"}), ArgsResult::TooLong},
        {Args({"-I", longPath.c_str(), "a.exe"}), ArgsResult::TooLong},
        {Args({longPath.c_str()}), ArgsResult::TooLong},
        {Args({"a.exe", longPath.c_str()}), ArgsResult::TooLong},
        {Args({"a.exe", "f", std::string(200, 'o').c_str(), std::string(100, 'o').c_str()}), ArgsResult::TooLong},
    };
    for (const Case& c : cases) {
        // The trace is cut to 120 characters because the long-path rows would flood a failure
        // message.
        SCOPED_TRACE(testing::PrintToString(c.args).substr(0, 120));
        PendingButton p;
        // Only the result is checked; what a failed parse leaves in the button is not laid down
        // here.
        EXPECT_EQ(ParseCommandLine(c.args, kVga, false, p, nullptr), c.result);
    }
}

// Hot means that ".exe" occurs in the lower-cased name, not that the name ends with it, so
// setup.exe.txt is hot too. Lower-casing leaves bytes outside A-Z alone, as the \xC4 row shows,
// and so does not depend on a locale.
TEST(ZindleCommandLine, TheProgramIsLowerCasedAndAnExeIsHot) {
    struct Case {
        const char* program;
        const char* launch;
        bool hot;
    } cases[] = {
        {"C:\\Tools\\NotePad.EXE", "c:\\tools\\notepad.exe", true},
        {"C:\\Docs\\Read Me.TXT", "c:\\docs\\read me.txt", false},
        {"\xC4PFEL.exe", "\xC4pfel.exe", true},  // A-Z only
        {"setup.exe.txt", "setup.exe.txt", true},
    };
    for (const Case& c : cases) {
        PendingButton p;
        ASSERT_EQ(ParseCommandLine(Args({c.program}), kVga, false, p, nullptr), ArgsResult::Ok);
        EXPECT_EQ(p.launch, c.launch);
        EXPECT_EQ(p.hot, c.hot) << c.program;
    }
}

// The description is reused from one command line to the next, so the parse must clear what the
// previous one left behind. Only x and y carry over, here 100 and 60, because no position option
// replaces them.
TEST(ZindleCommandLine, ResetKeepsThePlaceOfTheLastButtonAndTakesTheSmallDefault) {
    PendingButton p;
    p.x = 100;
    p.y = 60;
    p.minimize = true;
    p.iconindex = 4;
    p.caption = "old";
    // The third argument is the default for small; true makes the button small although no -s is
    // given.
    ASSERT_EQ(ParseCommandLine(Args({"a.exe"}), kVga, true, p, nullptr), ArgsResult::Ok);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 60);
    EXPECT_TRUE(p.small);
    EXPECT_FALSE(p.minimize);
    EXPECT_EQ(p.iconindex, 0);
    EXPECT_EQ(p.caption, "");
}

// The icon file is the one from -I, or the found program when that is missing or empty. The
// directory is the one from -d exactly as typed, else the program's own, else the current one. A
// program in the root gives "c:\" with its backslash, since "c:" alone would mean the drive's
// current directory.
TEST(ZindleCommandLine, FinishingFillsTheIconFileAndTheDirectory) {
    struct Case {
        std::vector<std::string> args;
        const char* iconfile;
        const char* dir;
    } cases[] = {
        {Args({"c:\\tools\\ed.exe"}), "c:\\found.exe", "c:\\tools"},
        {Args({"c:\\ed.exe"}), "c:\\found.exe", "c:\\"},
        {Args({"ed.exe"}), "c:\\found.exe", "d:\\here"},
        {Args({"-d", "e:\\work\\", "-I", "e:\\icons.dll", "c:\\tools\\ed.exe"}), "e:\\icons.dll", "e:\\work\\"},
        {Args({"-I", "", "ed.exe"}), "c:\\found.exe", "d:\\here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        PendingButton p;
        ArgsTail tail;
        ASSERT_EQ(ParseCommandLine(c.args, kVga, false, p, &tail), ArgsResult::Ok);
        FinishCommandLine(p, tail, "c:\\found.exe", "d:\\here");
        EXPECT_EQ(p.iconfile, c.iconfile);
        EXPECT_EQ(p.dir, c.dir);
    }
}

// --- Stored lines ---------------------------------------------------------------------------

TEST(ZindleStoredLine, FieldsAreReadInOrderWithTheirRules) {
    // The fields stand in this order: x, y, small, minimize, hot, iconindex, iconfile, launch,
    // file, opts, dir, caption, loadexe. Missing ones keep 0, false or empty text, a flag is true
    // for a number other than 0, and numbers are held to 16 bits. A byte 7 inside a text stands
    // for a comma. An overlong program is dropped whole, as half a path would name another file,
    // while a caption is cut to 15 characters.
    struct Case {
        const char* name;
        std::string line;
        int x, y;
        bool small, minimize, hot, loadexe;
        int iconindex;
        const char* launch;
        const char* caption;
    } cases[] = {
        {"five fields only", "10,20,1,1,1", 10, 20, true, true, true, false, 0, "", ""},
        {"all thirteen", "1,2,0,1,0,3,c:\\i.ico,c:\\ed.exe,f.txt,-n,c:\\,Ed,1", 1, 2, false, true, false, true, 3,
         "c:\\ed.exe", "Ed"},
        {"empty fields", ",,,,,,,,,,,,", 0, 0, false, false, false, false, 0, "", ""},
        {"empty line", "", 0, 0, false, false, false, false, 0, "", ""},
        {"white space round fields", " 10 ,\t20\r, 1 ,0,0, 2 , x.ico , c:\\ed.exe ,,,, Ed \n, 1 ", 10, 20, true, false,
         false, true, 2, "c:\\ed.exe", "Ed"},
        {"a caption with commas",
         "0,0,0,0,0,0,,a.exe,,,,a\x07"
         "b\x07,0",
         0, 0, false, false, false, false, 0, "a.exe", "a,b,"},
        {"numbers outside 16 bits", "99999,-99999,2,0,0,99999999999999999999", 32767, -32768, true, false, false, false,
         32767, "", ""},
        {"unreadable numbers", "abc,12abc,x,,,-", 0, 12, false, false, false, false, 0, "", ""},
        {"a caption too long", "0,0,0,0,0,0,,a.exe,,,,Sixteen letters!!,0", 0, 0, false, false, false, false, 0,
         "a.exe", "Sixteen letters"},
        // Cut before a blank: the blank goes too, so that the next save reads back the same.
        {"a caption cut before a blank", "0,0,0,0,0,0,,a.exe,,,,Fourteen chars and more,0", 0, 0, false, false, false,
         false, 0, "a.exe", "Fourteen chars"},
        {"fields beyond thirteen", "1,2,0,0,0,0,,a.exe,,,,c,1,junk,more", 1, 2, false, false, false, true, 0, "a.exe",
         "c"},
        {"a program too long", "5,6,0,0,1,0,," + std::string(100000, 'a') + ",f,o,d,Cap,0", 5, 6, false, false, true,
         false, 0, "", "Cap"},
        {"a line of 100,000 characters", std::string(100000, '7'), 32767, 0, false, false, false, false, 0, "", ""},
        {"100,000 commas", std::string(100000, ','), 0, 0, false, false, false, false, 0, "", ""},
    };
    for (const Case& c : cases) {
        // The row's name labels a failure, because some of the lines are 100,000 characters long.
        SCOPED_TRACE(c.name);
        // Reading has no failure result: a damaged line still gives a button, with defaults for
        // what could not be read.
        const PendingButton p = ParseStoredLine(c.line);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.small, c.small);
        EXPECT_EQ(p.minimize, c.minimize);
        EXPECT_EQ(p.hot, c.hot);
        EXPECT_EQ(p.loadexe, c.loadexe);
        EXPECT_EQ(p.iconindex, c.iconindex);
        EXPECT_EQ(p.launch, c.launch);
        EXPECT_EQ(p.caption, c.caption);
        // These four texts are not in the table; the checks only hold them to the limit, which
        // matters for the rows with huge fields.
        EXPECT_LE(p.iconfile.size(), kMaxFieldText);
        EXPECT_LE(p.file.size(), kMaxFieldText);
        EXPECT_LE(p.opts.size(), kMaxFieldText);
        EXPECT_LE(p.dir.size(), kMaxFieldText);
    }
}

TEST(ZindleStoredLine, AButtonSurvivesWritingAndReading) {
    // Negative numbers and commas in the icon file, file, options and caption are the values most
    // easily lost on the way through a comma-separated line.
    PendingButton b;
    b.x = -3;
    b.y = 700;
    b.small = true;
    b.hot = true;
    b.loadexe = true;
    b.iconindex = -2;
    b.iconfile = "c:\\icons, big\\set.dll";
    b.launch = "c:\\tools\\ed.exe";
    b.file = "c:\\my docs\\a,b.txt";
    b.opts = "-n, -q";
    b.dir = "c:\\my docs";
    b.caption = "Ed, mine";
    const std::string line = FormatStoredLine(b);
    // Commas inside texts are written as byte 7, so that they do not count as separators. The
    // literal is broken after \x07 before "b.txt" because b is a hex digit and would otherwise
    // become part of the escape.
    EXPECT_EQ(line,
              "-3,700,1,0,1,-2,c:\\icons\x07 big\\set.dll,c:\\tools\\ed.exe,c:\\my docs\\a\x07"
              "b.txt,"
              "-n\x07 -q,c:\\my docs,Ed\x07 mine,1");
    const PendingButton back = ParseStoredLine(line);
    // Writing the read button again must give the same line; a difference would let stored buttons
    // drift a little with each save. The two checks after it show that byte 7 turns back into a
    // comma.
    EXPECT_EQ(FormatStoredLine(back), line);
    EXPECT_EQ(back.caption, "Ed, mine");
    EXPECT_EQ(back.file, "c:\\my docs\\a,b.txt");
}

// A stored button must stay on one line of the ini file, or the rest of its text would be read as
// a separate entry. CR and LF each become a blank, which is why two blanks stand before "zindle0".
TEST(ZindleStoredLine, LineEndsInTextsCannotBreakTheFile) {
    PendingButton b;
    b.launch = "a.exe\r\nzindle0=evil";
    EXPECT_EQ(FormatStoredLine(b), "0,0,0,0,0,0,,a.exe  zindle0=evil,,,,,0");
}

// The count comes from a file that may have been edited by hand, so negative or unreadable text
// means no buttons and a large number is held to kMaxButtons. The large row does not fit in 32
// bits, so a conversion that wraps round would show up here.
TEST(ZindleStoredLine, TheCountIsHeldToWhatALauncherKeeps) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {{"3", 3}, {"", 0}, {"-5", 0}, {"junk", 0}, {"99999999999", kMaxButtons}, {" 2 ", 2}};
    for (const Case& c : cases) EXPECT_EQ(ReadButtonCount(c.text), c.count) << c.text;
}

// --- Records ---------------------------------------------------------------------------------------

TEST(ZindleRecord, ANewRecordTakesTheDescriptionAndDerivesAMissingCaption) {
    // A missing caption is the file name up to its first period, cut to 15 characters: "a.b.c"
    // gives "a" and "averyveryverylongname" gives "averyveryverylo". A caption that was given is
    // kept as it is, and without a program it stays empty.
    struct Case {
        const char* launch;
        const char* caption;
        const char* want;
    } cases[] = {
        {"c:\\tools\\notepad.exe", "", "notepad"},
        {"c:\\tools\\notepad.exe", "Notes", "Notes"},
        {"c:\\a.b.c", "", "a"},
        {"readme.txt", "", "readme"},
        {"", "", ""},
        {"c:\\averyveryverylongname.exe", "", "averyveryverylo"},
    };
    for (const Case& c : cases) {
        PendingButton p;
        p.launch = c.launch;
        p.caption = c.caption;
        p.small = true;
        p.iconindex = 7;
        ButtonRecord r;
        FillRecord(r, p);
        EXPECT_EQ(r.caption(), c.want) << c.launch;
        EXPECT_EQ(r.launch(), c.launch);
        EXPECT_TRUE(r.small);
        EXPECT_EQ(r.iconindex, 7);
        // And back to its stored description.
        const PendingButton d = DescribeRecord(r, 5, 6);
        // The place is passed in as 5 and 6, since the description takes it from the caller and
        // not from the earlier PendingButton. The caption comes back as the derived one, so a
        // later save stores it as if it had been given.
        EXPECT_EQ(d.x, 5);
        EXPECT_EQ(d.launch, c.launch);
        EXPECT_EQ(d.caption, c.want);
    }
}

// The cut is made at the last backslash, which is dropped except where it is the root itself, as
// in "c:\" and "\". A bare name gives an empty directory.
TEST(ZindleRecord, DirectoryOfAPath) {
    struct Case {
        const char* path;
        const char* dir;
    } cases[] = {{"c:\\docs\\readme", "c:\\docs"},
                 {"c:\\readme.txt", "c:\\"},
                 {"readme", ""},
                 {"\\readme", "\\"},
                 {"\\\\srv\\share\\a", "\\\\srv\\share"}};
    for (const Case& c : cases) EXPECT_EQ(DirectoryOf(c.path), c.dir) << c.path;
}

// --- Position rules ----------------------------------------------------------------------------------

TEST(ZindlePosition, MovesSnapOnlyWhenDraggedAndStayOnTheScreen) {
    // A 32-pixel icon gives a button of 64, and the small one is three quarters of that. The grid
    // steps in the table, 16 and 12, are a quarter of these sizes, so the sizes are asserted
    // before any row is judged.
    const ButtonSize large = LargeButtonSize(32, 32), small = SmallButtonSize(large);
    ASSERT_EQ(large, (ButtonSize{64, 64}));
    ASSERT_EQ(small, (ButtonSize{48, 48}));
    // A drag is recognised by the flags being exactly this one; with another flag added, the
    // wanted place is taken without the grid.
    const unsigned drag = kPosNoSize;
    // With these three flags together the move is refused and the button stays at its current
    // place, whatever further flags are set.
    const unsigned refused = kPosNoSize | kPosNoZOrder | kPosNoActivate;
    struct Case {
        const char* name;
        ButtonPoint wanted;
        unsigned flags;
        ButtonSize size;
        ButtonPoint want;
    } cases[] = {
        {"large drag: steps of 16", {37, 23}, drag, large, {32, 16}},
        {"small drag: steps of 12", {37, 25}, drag, small, {36, 24}},
        {"placed, not dragged: no grid", {37, 23}, 0, large, {37, 23}},
        {"not exactly no-size: no grid", {37, 23}, kPosNoSize | kPosNoZOrder, large, {37, 23}},
        {"past the right edge", {600, 10}, 0, large, {576, 10}},
        {"dragged past the right edge", {610, 10}, drag, large, {576, 0}},
        {"past the bottom", {0, 470}, 0, small, {0, 432}},
        {"negative", {-5, -40}, 0, large, {0, 0}},
        {"dragged negative: toward zero", {-20, -7}, drag, large, {0, 0}},
        {"refused move stays", {200, 200}, refused, large, {100, 50}},
        {"refused move with more flags", {200, 200}, refused | 0x0200, large, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current place {100, 50} shows up only in the refused rows. Otherwise the corner is
        // held between 0 and the screen size less the button size, 640 - 64 = 576 across and 480 -
        // 48 = 432 down for a small one. Dragged places are also rounded toward zero, so 37
        // becomes 32.
        EXPECT_EQ(HoldPosition(c.wanted, c.flags, {100, 50}, c.size, kVga), c.want);
    }
}

// The icon is centred across, (64 - 32) / 2 = 16, and has a quarter of the spare height above it,
// 32 / 4 = 8. The caption box is inset by 5 at the sides, or 3 on a small button, and starts that
// far below the icon's height. Its bottom stays 5 above the button's edge in both sizes.
TEST(ZindleLayout, IconAndCaptionPlaces) {
    const ButtonSize large{64, 64}, small{48, 48};
    EXPECT_EQ(IconOrigin(large, 32, 32), (ButtonPoint{16, 8}));
    EXPECT_EQ(IconOrigin(small, 32, 32), (ButtonPoint{8, 4}));
    EXPECT_EQ(CaptionBox(large, false, 32), (Box{5, 37, 59, 59}));
    EXPECT_EQ(CaptionBox(small, true, 32), (Box{3, 35, 45, 43}));
    EXPECT_EQ(ShownCaption("", ""), "(noexe)");
    EXPECT_EQ(ShownCaption("", "c:\\ed.exe"), "ed");
    EXPECT_EQ(ShownCaption("Mine", "c:\\ed.exe"), "Mine");
}

// A hot button names the program that would load the file; any other leaves the program out. The
// word "file" fills in for a missing name.
TEST(ZindleLayout, DropHints) {
    struct Case {
        const char* name;
        bool hot;
        const char* launch;
        const char* text;
    } cases[] = {
        {"", false, "c:\\ed.exe", "Zindle file"},
        {"a.txt", false, "c:\\ed.exe", "Zindle a.txt"},
        {"a.txt", true, "c:\\ed.exe", "Load a.txt with c:\\ed.exe"},
        {"", true, "", "Load file with "},
    };
    for (const Case& c : cases) EXPECT_EQ(DropHintText(c.name, c.hot, c.launch), c.text);
}

// The index is unsigned, so stepping back from 0 has to wrap to count - 1 and not fall below zero.
// A single button is its own neighbour in both directions.
TEST(ZindleLayout, TabWrapsRoundTheList) {
    struct Case {
        size_t index, count;
        bool backwards;
        size_t next;
    } cases[] = {{0, 3, false, 1}, {2, 3, false, 0}, {0, 3, true, 2},
                 {2, 3, true, 1},  {0, 1, false, 0}, {0, 1, true, 0}};
    for (const Case& c : cases) EXPECT_EQ(NextButtonIndex(c.index, c.count, c.backwards), c.next);
}

// --- Forwarded command lines -------------------------------------------------------------------------

TEST(ZindleForward, EveryArgumentArrivesWhole) {
    // The empty argument is the hard one: a reader that took it for the end of the block would
    // lose the two after it. The accented and Cyrillic letters and the lone blank show that
    // nothing is converted or trimmed.
    const std::vector<std::wstring> args{L"c:\\zindle.exe", L"-c", L"", L"c:\\my docs\\caf\u00e9 \u0416.txt", L" "};
    const std::wstring block = PackArguments(args);
    std::vector<std::wstring> back;
    ASSERT_TRUE(UnpackArguments(block.data(), block.size(), &back));
    EXPECT_EQ(back, args);
}

TEST(ZindleForward, MalformedBlocksAreRefused) {
    const std::wstring unterminated = L"c:\\zindle.exe";
    // Consists of terminators alone, so it is properly ended and only its length can be the reason
    // for refusing it.
    const std::wstring huge(kForwardMaxUnits + 1, L'\0');
    // Filled beforehand to show that a refused block leaves the caller's list as it was.
    std::vector<std::wstring> out{L"untouched"};
    EXPECT_FALSE(UnpackArguments(nullptr, 4, &out));
    EXPECT_FALSE(UnpackArguments(unterminated.data(), 0, &out));
    // size() leaves out the zero that follows the string in memory, so the reader must judge by
    // the given count and not look one unit past it.
    EXPECT_FALSE(UnpackArguments(unterminated.data(), unterminated.size(), &out));
    EXPECT_FALSE(UnpackArguments(huge.data(), huge.size(), &out));
    EXPECT_EQ(out, std::vector<std::wstring>{L"untouched"});
}

// --- Launch texts --------------------------------------------------------------------------------------

TEST(ZindleLaunchRules, ParametersAreOptionsThenTheFileWhole) {
    // The blank between options and file is written even when both are empty. A file with a blank
    // or a tab is put in quotes so that it arrives as one argument. Text already in quotes passes
    // unchanged, which a drop of several files relies on.
    struct Case {
        const char* opts;
        const char* file;
        const char* params;
    } cases[] = {
        {"-n", "readme", "-n readme"},
        {"", "", " "},
        {"", "c:\\my docs\\a.txt", " \"c:\\my docs\\a.txt\""},
        {"-p", "\"c:\\a b.txt\" \"c:\\c.txt\"", "-p \"c:\\a b.txt\" \"c:\\c.txt\""},  // quoted already
        {"-x", "tab\there", "-x \"tab\there\""},
    };
    for (const Case& c : cases) EXPECT_EQ(LaunchParameters(c.opts, c.file), c.params);
}

// A single file is split into its directory and bare name; several keep their full paths, each in
// quotes, with a blank between. A name without a period gets one at the end, but the whole path is
// searched, so the period in "my.docs" is enough to leave "readme" alone.
TEST(ZindleLaunchRules, AHotDropSplitsIntoDirectoryAndFile) {
    struct Case {
        std::vector<std::string> names;
        HotDrop drop;
    } cases[] = {
        {{"c:\\docs\\readme"}, {"c:\\docs", "readme."}},
        {{"c:\\readme.txt"}, {"c:\\", "readme.txt"}},
        {{"readme"}, {"", "readme."}},
        {{"c:\\my.docs\\readme"}, {"c:\\my.docs", "readme"}},  // any period at all counts
        {{"c:\\d\\a.txt", "c:\\d\\b c"}, {"c:\\d", "\"c:\\d\\a.txt\" \"c:\\d\\b c.\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitHotDrops(c.names), c.drop) << c.names[0];
}

// The same code reads differently depending on whether finding the program or starting it failed.
// Codes without a text of their own fall back to a general one that contains the number; the
// directory appears only in the lookup text for 3.
TEST(ZindleLaunchRules, ErrorTexts) {
    struct Case {
        int code;
        const char* lookup;
        const char* launch;
    } cases[] = {
        {0, "The system is out of memory or resources", "Error! code = 0"},
        {2, "The file ed.exe was not found", "Error! code = 2"},
        {3, "The path c:\\w was not found", "Error! code = 3"},
        {11, "The .EXE file ed.exe is invalid", "Error! code = 11"},
        {26, "Error zindling ed.exe (26)", "Sharing violation!"},
        {27, "Error zindling ed.exe (27)", "Error in assocaition for ed.exe"},
        {31, "Error zindling ed.exe (31)", "No association for ed.exe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupErrorText(c.code, "ed.exe", "c:\\w"), c.lookup);
        EXPECT_EQ(LaunchErrorText(c.code, "ed.exe"), c.launch);
    }
}

// The caption ends at the first blank and is then cut to 15 characters. A leading blank leaves an
// empty first word, which gives "none" just as an empty text does.
TEST(ZindleDialogRules, ATypedCaptionKeepsItsFirstWord) {
    struct Case {
        const char* typed;
        const char* caption;
    } cases[] = {{"Two words", "Two"},
                 {"", "none"},
                 {" lead", "none"},
                 {"One", "One"},
                 {"Sixteen-letters!! and more", "Sixteen-letters"}};
    for (const Case& c : cases) EXPECT_EQ(CaptionFromTyped(c.typed), c.caption) << c.typed;
}

// One step below 0 lands on the last icon and one past the end on the first. A file without icons
// has a count of 0 and must give 0, where a plain remainder would divide by zero.
TEST(ZindleDialogRules, TheIconIndexWrapsAtBothEnds) {
    struct Case {
        int index, count, wrapped;
    } cases[] = {{-1, 5, 4}, {5, 5, 0}, {2, 5, 2}, {0, 1, 0}, {-1, 1, 0}, {3, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(WrapIconIndex(c.index, c.count), c.wrapped) << c.index << " of " << c.count;
}

TEST(ZindleDialogRules, AChangedProgramIsLookedUpUnlessItIsAnExeOnAHotButton) {
    struct Case {
        const char* typed;
        const char* current;
        bool hot;
        ProgramChange change;
    } cases[] = {
        {"C:\Ed.EXE", "c:\ed.exe", false, ProgramChange::None},
        {"c:\ed.exe", "C:\Ed.EXE", false, ProgramChange::LookUp},  // the record keeps what was typed
        {"c:\new.exe", "c:\ed.exe", true, ProgramChange::TakeAsIs},
        {"c:\new.exe", "c:\ed.exe", false, ProgramChange::LookUp},
        {"c:\notes.txt", "c:\ed.exe", true, ProgramChange::LookUp},
    };
    for (const Case& c : cases) EXPECT_EQ(ChangeOfProgram(c.typed, c.current, c.hot), c.change) << c.typed;
}

// The file dialog reads its filter as zero-ended pairs up to an empty string, so each "|" becomes
// a zero and the list ends with two.
TEST(ZindleDialogRules, TheFilterTextBecomesPairsEndedByTwoZeros) {
    const std::string list = FilterList("Icon Files (*.ico)|*.ico|All files (*.*)|*.*|");
    // The length 46 has to be given, because a string built from the literal alone would stop at
    // the first zero: 19 + 6 + 16 + 4 characters with their zeros, and one more to end the list.
    EXPECT_EQ(list, std::string("Icon Files (*.ico)\0*.ico\0All files (*.*)\0*.*\0\0", 46));
    EXPECT_EQ(FilterList(""), std::string(2, '\0'));
}

}  // namespace
