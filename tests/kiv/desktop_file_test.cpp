/*
 * Checks that a desktop entry formatted as a line parses back to the same program and arguments,
 * and that malformed lines are refused.
 */
#include "desktop_file.h"

#include <gtest/gtest.h>

TEST(DesktopFile, LinesRoundTripAndMalformedOnesAreRefused) {
    const DesktopEntry entries[] = {
        {"C:\\suite\\wibs.exe", "-x 1 -y 2 -l 3 -t 4 -r 5 -b 6 -s 1 c:\\"},
        {"C:\\Program Files\\tallo.exe", ""},
    };
    for (const DesktopEntry& e : entries) {
        DesktopEntry back;
        ASSERT_TRUE(ParseDesktopEntry(FormatDesktopEntry(e), &back)) << e.program;
        EXPECT_EQ(back.program, e.program);
        EXPECT_EQ(back.arguments, e.arguments);
    }
    // The last one lacks only the space between the closing quote and the arguments.
    for (const char* bad : {"", "\"\"", "wibs.exe -x 1", "\"c:\\wibs.exe", "\"c:\\wibs.exe\"-x"}) {
        DesktopEntry back;
        EXPECT_FALSE(ParseDesktopEntry(bad, &back)) << bad;
    }
}
