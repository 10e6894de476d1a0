// How long the logo shows, where it stands and when its time is up.
#include "splash_core.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(VaskLogoCore, DurationFromTheCommandLine) {
    struct Case {
        const char* commandLine;
        uint32_t ms;
    } cases[] = {
        {nullptr, 10000},
        {"", 10000},
        {"   ", 10000},
        {"30", 30000},
        {"  7 more words", 7000},
        {"+3", 3000},
        {"0", 0},
        {"-5", 0},
        {"-0", 0},
        {"abc", 0},  // not a number: read as 0, no limit
        {"12abc", 12000},
        {"4294967", 4294967000u},
        // Past what 32-bit milliseconds hold: the longest, never a wrapped short time.
        {"4294968", UINT32_MAX},
        {"99999999999999999999999", UINT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DurationFromCommandLine(c.commandLine), c.ms) << (c.commandLine ? c.commandLine : "(null)");
}

TEST(VaskLogoCore, CentredPlacement) {
    struct Case {
        int screenW, screenH, w, h;
        SplashPlacement want;
    } cases[] = {
        {1280, 1024, 240, 112, {520, 456, 240, 113}},
        {1279, 1023, 240, 112, {519, 455, 240, 113}},
        {200, 100, 240, 112, {-20, -6, 240, 113}},
        {201, 101, 240, 112, {-20, -6, 240, 113}},  // halving rounds down, also below zero
        // Sizes beyond screen coordinates are held first instead of overflowing.
        {2147483647, 2147483647, -1, 2147483647, {16384, 0, -1, 32768}},
    };
    for (const Case& c : cases) {
        const SplashPlacement p = CentredPlacement(c.screenW, c.screenH, c.w, c.h);
        EXPECT_EQ(p.left, c.want.left) << c.screenW;
        EXPECT_EQ(p.top, c.want.top) << c.screenH;
        EXPECT_EQ(p.width, c.want.width);
        EXPECT_EQ(p.height, c.want.height);
    }
}

TEST(VaskLogoCore, TimeIsUpOnlyPastTheDuration) {
    struct Case {
        uint32_t start, now, duration;
        bool up;
    } cases[] = {
        {1000, 2000, 1000, false},  // exactly the duration: not yet
        {1000, 2001, 1000, true},
        {1000, 1500, 1000, false},
        {0xFFFFFF00u, 0x00000100u, 0x1FF, true},  // across the tick count's wrap
        {0xFFFFFF00u, 0x00000100u, 0x200, false},
        {5, 4, 1000, true},  // a clock that went back reads as a long time
    };
    for (const Case& c : cases) EXPECT_EQ(TimeIsUp(c.start, c.now, c.duration), c.up) << c.start << " " << c.now;
}

}  // namespace
