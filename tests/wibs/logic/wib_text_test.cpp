// Paths, names and detail columns of a wib.
#include "wib_text.h"

#include <gtest/gtest.h>

#include <string>

#include "dir_scan.h"

namespace {

// The directory comes without its drive, and the result carries it. The name ".." cuts the last
// part off instead of being appended.
TEST(WibPaths, ChildAndParentDirectories) {
    struct Case {
        const char* dir;
        const char* name;
        const char* expected;
    } cases[] = {
        {"\\", "dos", "C:\\dos"},
        {"\\DOS", "util", "C:\\DOS\\util"},
        {"\\DOS\\UTIL", "..", "C:\\DOS"},
        {"\\DOS", "..", "C:\\"},  // the root keeps its backslash
    };
    for (const Case& c : cases) {
        char out[260];
        ASSERT_TRUE(ChildDirPath("C", c.dir, c.name, out, sizeof out)) << c.dir;
        EXPECT_STREQ(out, c.expected) << c.dir << " + " << c.name;
    }
}

// The full path would be "C:" + 251 + 1 + 10 = 264 characters, too many for 260 with the
// terminator. The buffers start as "x" to prove that a refusal empties them; the second path needs
// 12 bytes and gets 8.
TEST(WibPaths, APathThatDoesNotFitIsRefusedNotCut) {
    const std::string dir = "\\" + std::string(250, 'A');
    char out[260] = "x";
    EXPECT_FALSE(ChildDirPath("C", dir.c_str(), "longername", out, sizeof out));
    EXPECT_STREQ(out, "");
    char small[8] = "x";
    EXPECT_FALSE(FormatDirText("C", "\\DOS\\UTIL", small, sizeof small));
    EXPECT_STREQ(small, "");
}

// Edits the string in place, and false means there was no backslash to cut at.
TEST(WibPaths, CutToParentNeedsABackslash) {
    char a[] = "C:\\DOS";
    EXPECT_TRUE(CutToParent(a));
    EXPECT_STREQ(a, "C:\\");
    char b[] = "C:";
    EXPECT_FALSE(CutToParent(b));
}

// Trimming works on both ends and keeps inner blanks; cutting stops at the first blank, so a
// leading blank leaves nothing.
TEST(WibNames, BlanksAreTrimmedOrCut) {
    struct Case {
        const char* text;
        const char* trimmed;
        const char* cut;
    } cases[] = {
        {"  a.txt \t\r\n", "a.txt", ""},
        {"*.txt  more", "*.txt  more", "*.txt"},
        {"\v\f", "", ""},
        {"plain", "plain", "plain"},
    };
    for (const Case& c : cases) {
        std::string t = c.text, u = c.text;
        TrimBlanks(t.data());
        CutAtBlank(u.data());
        // Compared through c_str() because the in-place edit moves the terminator but not the
        // string's size().
        EXPECT_STREQ(t.c_str(), c.trimmed);
        EXPECT_STREQ(u.c_str(), c.cut);
    }
}

TEST(WibNames, CaseChangesTouchAsciiLettersOnly) {
    char text[] = "Readme\xC9.TXT";
    LowerName(text);
    EXPECT_STREQ(text, "readme\xC9.txt");
    UpperAscii(text);
    EXPECT_STREQ(text, "README\xC9.TXT");
}

// The packed date holds year - 1980, month and day from bits 9, 5 and 0: 44 gives 2024. The time
// holds hours and minutes from bits 11 and 5, and its low bits, here 10, are not shown. Sizes are
// right-aligned to ten characters.
TEST(DetailColumns, FormatSizeDateTimeAndAttributes) {
    char out[32];
    FormatSizeColumn(1234, false, out, sizeof out);
    EXPECT_STREQ(out, "      1234");
    FormatSizeColumn(5000000000ull, false, out, sizeof out);
    EXPECT_STREQ(out, "5000000000");  // past 4 GiB in full
    FormatSizeColumn(0, true, out, sizeof out);
    EXPECT_STREQ(out, "<dir>");
    FormatDateColumn(static_cast<uint16_t>((44 << 9) | (12 << 5) | 3), out, sizeof out);  // 2024-12-03
    EXPECT_STREQ(out, " 3-12-24");
    FormatDateColumn(static_cast<uint16_t>((19 << 9) | (1 << 5) | 31), out, sizeof out);  // 1999-01-31
    EXPECT_STREQ(out, "31-01-99");
    FormatTimeColumn(static_cast<uint16_t>((7 << 11) | (5 << 5) | 10), out, sizeof out);
    EXPECT_STREQ(out, " 7:05");
    // 0x21 is read-only plus archive and 0x06 hidden plus system; each letter has a fixed place,
    // with a dash where its bit is clear.
    FormatAttribColumn(0x21, out, sizeof out);
    EXPECT_STREQ(out, "r--a");
    FormatAttribColumn(0x06, out, sizeof out);
    EXPECT_STREQ(out, "-hs-");
}

}  // namespace
