/*
 * Checks the path and header helpers of setup on fixed tables, without touching a disk.
 * SetupDirectory cuts a program's path down to its folder, JoinPath puts a file name after a
 * folder, and ReadCompressedHead judges the first bytes of a compressed file. The two path helpers
 * share one contract: the capacity counts the terminator, and a refusal returns false and leaves
 * an empty string.
 */
#include "setup_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SetupDirectory, CutsAfterTheLastBackslash) {
    struct Case {
        const char* path;
        bool ok;
        const char* dir;
    } cases[] = {
        {"C:\\install\\disk1\\setup.exe", true, "C:\\install\\disk1\\"},
        {"C:\\setup.exe", true, "C:\\"},
        {"\\\\server\\share\\setup.exe", true, "\\\\server\\share\\"},
        {"C:\\install\\", true, "C:\\install\\"},
        {"setup.exe", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts as junk, so a refusal that left the buffer alone would fail the comparison with
        // the empty string.
        char dir[64] = "junk";
        EXPECT_EQ(SetupDirectory(c.path, dir, sizeof dir), c.ok);
        EXPECT_STREQ(dir, c.dir);
    }
}

TEST(SetupDirectory, RefusesADirectoryThatDoesNotFit) {
    char dir[12] = "junk";
    EXPECT_TRUE(SetupDirectory("C:\\abcdefg\\setup.exe", dir, 12));  // 11 characters and the terminator
    EXPECT_STREQ(dir, "C:\\abcdefg\\");
    EXPECT_FALSE(SetupDirectory("C:\\abcdefgh\\setup.exe", dir, 12));
    EXPECT_STREQ(dir, "");
}

// A folder that already ends in a backslash gets no second one. With a capacity of 12, "C:\dir" +
// "name" is 6 + 1 + 4 = 11 characters and the terminator, so it just fits.
TEST(JoinPath, OneBackslashBetweenAndNothingWhenTooLong) {
    struct Case {
        const char* dir;
        const char* name;
        size_t cap;
        bool ok;
        const char* joined;
    } cases[] = {
        {"C:\\windows\\system32", "ctl3dv2.dll", 64, true, "C:\\windows\\system32\\ctl3dv2.dll"},
        {"C:\\install\\", "ctl3dv2.dl_", 64, true, "C:\\install\\ctl3dv2.dl_"},
        {"C:\\", "a", 64, true, "C:\\a"},
        {"C:\\dir", "name", 12, true, "C:\\dir\\name"},   // exactly fits
        {"C:\\dir", "names", 12, false, ""},              // one too many
        {"C:\\dir\\", "namess", 12, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " + " + c.name);
        char out[64] = "junk";
        EXPECT_EQ(JoinPath(c.dir, c.name, out, c.cap), c.ok);
        EXPECT_STREQ(out, c.joined);
    }
}

TEST(CompressedHead, AcceptsOnlyTheWholeHeadOfMethodA) {
    // The explicit 14 keeps the zero byte at the end, and "A" is a literal of its own because \x33
    // would otherwise take it in as a hex digit. The method is byte 8; the expanded length is
    // bytes 10 to 13, lowest first, so EA 51 01 00 reads as 0x000151EA, or 86506.
    const std::string good("SZDD\x88\xF0\x27\x33" "A" "l" "\xEA\x51\x01\x00", 14);
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
        uint32_t length;
    } cases[] = {
        {"good", good, true, 0x000151EA},
        {"good, followed by data", good + "\xFF" "MZ", true, 0x000151EA},
        {"largest length", good.substr(0, 10) + std::string("\xFF\xFF\xFF\xFF", 4), true, 0xFFFFFFFF},
        {"one byte short", good.substr(0, 13), false, 0},
        {"other method", good.substr(0, 8) + "B" + good.substr(9), false, 0},
        {"other magic", "SZDE" + good.substr(4), false, 0},
        {"plain library", std::string("MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xFF\xFF", 14), false, 0},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CompressedHead head =
            ReadCompressedHead(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(head.valid, c.valid);
        EXPECT_EQ(head.expandedLength, c.length);
    }
}

}  // namespace
