// The WIBS command line and the restart arguments that must read back by it.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a WIBS command line becomes positions, sort key and start directory, and that the
// restart text is read back to the same values. Parse puts a program name in front, because the
// first word of a command line is not an argument, then splits and parses as one step. The tables
// cover parsing alone, then the placement defaults that depend on the parsed icon position. The
// restart tests go the other way, from values to text, and feed that text through Parse again.
WibsCommandLine Parse(const std::string& arguments) {
    return ParseWibsCommandLine(SplitCommandWords(("wibs.exe " + arguments).c_str()));
}

// In the expected values -1 means that the option was not given. The numbers of -r and -b are
// expected in width and height, not as right and bottom edges.
struct LineCase {
    const char* arguments;
    int x, y, left, top, width, height, sortKey;
    const char* startDir;
};

TEST(WibsCoreCommandLine, OptionsAndPath) {
    // A value may be attached to its option or be the next word, and the next word is taken even
    // if it starts with a dash. Numbers are read up to the first character that does not fit:
    // "12abc" is 12 and "abc" is 0. The first word that is neither option nor value ends the
    // options and becomes the start directory only if it begins with a letter and a colon. Sort
    // keys outside 0 to 3 fall back to 1.
    const LineCase cases[] = {
        {"", -1, -1, -1, -1, -1, -1, 1, "c:\\"},
        {"-x 100 -y 50", 100, 50, -1, -1, -1, -1, 1, "c:\\"},
        {"-x100 -y50 d:\\", 100, 50, -1, -1, -1, -1, 1, "d:\\"},
        {"-x 100", 100, -1, -1, -1, -1, -1, 1, "c:\\"},
        {"-l 10 -t 20 -r 300 -b 200 -s 3 c:\\dos\\util", -1, -1, 10, 20, 300, 200, 3, "c:\\dos\\util"},
        {"-s 7", -1, -1, -1, -1, -1, -1, 1, "c:\\"},
        {"-s -1", -1, -1, -1, -1, -1, -1, 1, "c:\\"},
        {"-s", -1, -1, -1, -1, -1, -1, 1, "c:\\"},  // value missing: -1, then out of range
        {"-s0", -1, -1, -1, -1, -1, -1, 0, "c:\\"},
        {"-s 2 e:", -1, -1, -1, -1, -1, -1, 2, "e:"},
        {"-q 5 d:", -1, -1, -1, -1, -1, -1, 1, "c:\\"},  // -q skipped, 5 ends the options
        {"-q d:", -1, -1, -1, -1, -1, -1, 1, "d:"},
        {"-x", -1, -1, -1, -1, -1, -1, 1, "c:\\"},
        {"-x 12abc -y abc", 12, 0, -1, -1, -1, -1, 1, "c:\\"},
        {"-x +5 -y -7", 5, -7, -1, -1, -1, -1, 1, "c:\\"},
        {"-x -y 5", 0, -1, -1, -1, -1, -1, 1, "c:\\"},  // "-y" is the value of -x; 5 ends the options
        {"- d:", -1, -1, -1, -1, -1, -1, 1, "d:"},
        {"1:\\dos", -1, -1, -1, -1, -1, -1, 1, "c:\\"},
        {"d", -1, -1, -1, -1, -1, -1, 1, "c:\\"},
        {"readme.txt", -1, -1, -1, -1, -1, -1, 1, "c:\\"},
        {"d:\\ e:\\", -1, -1, -1, -1, -1, -1, 1, "d:\\"},
        // Coordinates are held to the 16-bit range that the describe record carries.
        {"-x 99999999999 -y -99999999999", 32767, -32768, -1, -1, -1, -1, 1, "c:\\"},
        {"-l 40000 -t -40000 -r 2147483648 -b 65536", -1, -1, 32767, -32768, 32767, 32767, 1, "c:\\"},
        {"\"q:\\two words\"", -1, -1, -1, -1, -1, -1, 1, "q:\\two words"},
        {"\t-x\t3  -y 4 ", 3, 4, -1, -1, -1, -1, 1, "c:\\"},
    };
    for (const auto& c : cases) {
        WibsCommandLine cl = Parse(c.arguments);
        EXPECT_EQ(cl.iconPos.x, c.x) << c.arguments;
        EXPECT_EQ(cl.iconPos.y, c.y) << c.arguments;
        EXPECT_EQ(cl.openRect.left, c.left) << c.arguments;
        EXPECT_EQ(cl.openRect.top, c.top) << c.arguments;
        EXPECT_EQ(cl.openRect.width, c.width) << c.arguments;
        EXPECT_EQ(cl.openRect.height, c.height) << c.arguments;
        EXPECT_EQ(cl.sortKey, c.sortKey) << c.arguments;
        EXPECT_EQ(cl.startDir, c.startDir) << c.arguments;
        // A word that is no drive path just leaves the default directory; the refused flag stays
        // off for it.
        EXPECT_FALSE(cl.startDirRefused) << c.arguments;
    }
}

TEST(WibsCoreCommandLine, PlacementRules) {
    // Defaults come from the icon: left is x + 72, top is y, and the size is 340 by 440. So x 100
    // gives left 172, while 32700 + 72 = 32772 is held at 32767. Values that were given stay: with
    // "-l 5 -b 9" only top and width are filled in.
    struct {
        const char* arguments;
        bool drag;
        IconPos drop;  // where the icon form ends (given or dropped)
        OpenRect open;
    } cases[] = {
        {"", true, {200, 120}, {272, 120, 340, 440}},      {"-x 100 -y 50", false, {100, 50}, {172, 50, 340, 440}},
        {"-x 100", false, {100, -1}, {172, -1, 340, 440}},  // only (-1, -1) drags
        {"-y 0", false, {-1, 0}, {71, 0, 340, 440}},       {"-x 1 -y 2 -l 5 -b 9", false, {1, 2}, {5, 2, 340, 9}},
        // The left edge beside an icon at the largest x stays in range instead of wrapping.
        {"-x 99999999999 -y 5", false, {32767, 5}, {32767, 5, 340, 440}},
        {"-x 32700 -y 5", false, {32700, 5}, {32767, 5, 340, 440}},
    };
    for (const auto& c : cases) {
        WibsCommandLine cl = Parse(c.arguments);
        EXPECT_EQ(DragToPlace(cl.iconPos), c.drag) << c.arguments;
        // When the icon has to be dragged, the table's drop point takes the place of the user's
        // drop; otherwise the parsed position must already equal it.
        IconPos pos = c.drag ? c.drop : cl.iconPos;
        EXPECT_EQ(pos.x, c.drop.x) << c.arguments;
        EXPECT_EQ(pos.y, c.drop.y) << c.arguments;
        // Must come after the icon position is final, since the missing edges are computed from
        // it.
        FillOpenRectDefaults(pos, cl.openRect);
        EXPECT_EQ(cl.openRect.left, c.open.left) << c.arguments;
        EXPECT_EQ(cl.openRect.top, c.open.top) << c.arguments;
        EXPECT_EQ(cl.openRect.width, c.open.width) << c.arguments;
        EXPECT_EQ(cl.openRect.height, c.open.height) << c.arguments;
    }
}

TEST(WibsCoreCommandLine, StartDirectoryTooLongIsRefusedNotCut) {
    // 3 + 300 = 303 characters. The whole path is dropped in favour of the default, since a cut
    // path could name a different directory, and the options before it still count.
    std::string longDir = "d:\\" + std::string(300, 'a');
    WibsCommandLine cl = Parse("-x 1 -y 2 " + longDir);
    EXPECT_TRUE(cl.startDirRefused);
    EXPECT_EQ(cl.startDir, "c:\\");
    EXPECT_EQ(cl.iconPos.x, 1);
}

TEST(WibsCoreCommandLine, SplitKeepsQuotedProgramPathWhole) {
    // Quotes are removed but keep blanks inside a word, and an empty pair of quotes still yields
    // an empty word.
    std::vector<std::string> words = SplitCommandWords("\"C:\\Program Files\\wibs.exe\" -x 3 \"\" d:");
    EXPECT_EQ(words, (std::vector<std::string>{"C:\\Program Files\\wibs.exe", "-x", "3", "", "d:"}));
}

TEST(WibsCoreRestart, ArgumentsHaveTheRestartForm) {
    char out[260];
    // -r and -b carry width and height here too, matching what the parser does with them. Values
    // of -1 are written out like other numbers, as the second call shows.
    ASSERT_TRUE(FormatRestartArguments({18, 12}, {90, 12, 340, 440}, 1, "C", "\\DOS\\UTIL", out, sizeof out));
    EXPECT_STREQ(out, "-x 18 -y 12 -l 90 -t 12 -r 340 -b 440 -s 1 C:\\DOS\\UTIL");
    ASSERT_TRUE(FormatRestartArguments({-1, -1}, {-1, -1, -1, -1}, -1, "D", "\\", out, sizeof out));
    EXPECT_STREQ(out, "-x -1 -y -1 -l -1 -t -1 -r -1 -b -1 -s -1 D:\\");
}

TEST(WibsCoreRestart, ArgumentsReadBack) {
    // sortBack is separate from sortKey because -1 is written as it is but is out of range when
    // read, so it comes back as 1. The negative left edge and the double blank in a directory name
    // must both survive the trip.
    struct {
        IconPos pos;
        OpenRect rect;
        int sortKey;
        const char* dir;
        int sortBack;
    } cases[] = {
        {{18, 12}, {90, 12, 340, 440}, 0, "\\", 0},
        {{36, 48}, {-20, 0, 500, 300}, 3, "\\DOS\\UTIL", 3},
        {{0, 0}, {72, 0, 340, 440}, -1, "\\DOS", 1},  // "no sorting" restarts as the default
        {{5, 6}, {7, 8, 9, 10}, 2, "\\My Files\\two  blanks", 2},
    };
    for (const auto& c : cases) {
        char out[260];
        ASSERT_TRUE(FormatRestartArguments(c.pos, c.rect, c.sortKey, "Q", c.dir, out, sizeof out)) << c.dir;
        WibsCommandLine cl = Parse(out);
        EXPECT_EQ(cl.iconPos.x, c.pos.x) << out;
        EXPECT_EQ(cl.iconPos.y, c.pos.y) << out;
        EXPECT_EQ(cl.openRect.left, c.rect.left) << out;
        EXPECT_EQ(cl.openRect.top, c.rect.top) << out;
        EXPECT_EQ(cl.openRect.width, c.rect.width) << out;
        EXPECT_EQ(cl.openRect.height, c.rect.height) << out;
        EXPECT_EQ(cl.sortKey, c.sortBack) << out;
        EXPECT_EQ(cl.startDir, std::string("Q:") + c.dir) << out;
    }
}

TEST(WibsCoreRestart, RefusesBufferTooSmall) {
    // The text needs 46 characters and a NUL, far more than 20 bytes. The buffer starts with
    // content so that the empty string afterwards proves the refusal cleared it and left no
    // partial command line.
    char out[20] = "unchanged";
    EXPECT_FALSE(FormatRestartArguments({18, 12}, {90, 12, 340, 440}, 1, "C", "\\", out, sizeof out));
    EXPECT_STREQ(out, "");
}

}  // namespace
