// The meter's arithmetic on its own: layout, bar lengths, byte counts, "pos".
#include "meter_core.h"

#include <gtest/gtest.h>

namespace {

void ExpectBox(const Box& b, int left, int top, int right, int bottom, const char* what) {
    EXPECT_EQ(b.left, left) << what;
    EXPECT_EQ(b.top, top) << what;
    EXPECT_EQ(b.right, right) << what;
    EXPECT_EQ(b.bottom, bottom) << what;
}

// The change is what must be added to reach 19 + 4 * band: 102 is 83 above 19, which leaves 3
// after division by 4, hence -3. Below 19 the window grows instead: 16 gets +3 and ends with bands
// of height 0.
TEST(TalloCore, HeightCorrectionKeepsBandsWhole) {
    struct Case {
        int height, change;
    } cases[] = {{100, -1}, {99, 0}, {101, -2}, {102, -3}, {103, 0}, {19, 0}, {125, -2}, {16, 3}};
    for (const Case& c : cases) EXPECT_EQ(HeightCorrection(c.height), c.change) << "client height " << c.height;
}

// 99 - 19 leaves 80, so four bands of 20. The 19 is made up of 5 above the first bar, three gaps
// of 3 and 5 below the last.
TEST(TalloCore, LayoutAt99) {
    const MeterLayout m = ComputeLayout(200, 99);
    EXPECT_EQ(m.band, 20);
    EXPECT_EQ(m.fontHeight, 16);
    ExpectBox(m.system, 6, 5, 192, 25, "system");
    ExpectBox(m.gdi, 6, 28, 192, 48, "gdi");
    ExpectBox(m.user, 6, 51, 192, 71, "user");
    ExpectBox(m.memory, 6, 74, 192, 94, "memory");
    EXPECT_EQ(m.memory.bottom, 99 - 5);
}

// 85% of 182 is 154.7 and 1% is 1.82; both are cut to whole pixels, not rounded. Percentages
// outside 0 to 100 are clamped.
TEST(TalloCore, BarFill) {
    const Box wide = ComputeLayout(200, 99).system;  // inside 182
    struct Case {
        int percent;
        Box bar;
        int fill;
    } cases[] = {
        {85, wide, 154}, {100, wide, 182}, {0, wide, 0},
        {1, wide, 1},    {50, wide, 91},   {50, Box{6, 5, 9, 25}, 0},  // too narrow for an inside
        {-5, wide, 0},   {150, wide, 182},
    };
    for (const Case& c : cases) EXPECT_EQ(BarFill(c.percent, c.bar), c.fill) << c.percent << "%";
}

TEST(TalloCore, MemoryText) {
    struct Case {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "Memory 0 bytes"},
        {999, "Memory 999 bytes"},
        {1000, "Memory 1 000 bytes"},
        {654321, "Memory 654 321 bytes"},
        {12345678, "Memory 12 345 678 bytes"},
        // Beyond 32 bits: today's machines have that much free.
        {17179869184ull, "Memory 17 179 869 184 bytes"},
        {UINT64_MAX, "Memory 18 446 744 073 709 551 615 bytes"},
    };
    for (const Case& c : cases) EXPECT_EQ(MemoryText(c.bytes), c.text);
}

// Spaces and tabs separate the numbers, each must fit a signed 16-bit value, and width and height
// must be above 0.
TEST(TalloCore, ParsePos) {
    struct Case {
        const char* text;
        bool ok;
        WindowPos pos;
    } cases[] = {
        {"10 10 200 125", true, {10, 10, 200, 125}},
        {"  -30 40\t260 147  ", true, {-30, 40, 260, 147}},
        {"", false, {}},
        {"10 10 200", false, {}},
        {"a b c d", false, {}},
        {"10 10 200 125x", false, {}},
        {"10 10 200 125 7", false, {}},
        {"10,10,200,125", false, {}},
        {"99999999999 10 200 125", false, {}},
        {"40000 10 200 125", false, {}},  // beyond screen coordinates
        {"10 10 32768 125", false, {}},
        {"-32768 -32768 32767 32767", true, {-32768, -32768, 32767, 32767}},
        {"10 10 0 125", false, {}},
        {"10 10 200 -1", false, {}},
    };
    for (const Case& c : cases) {
        // Four distinct starting values expose a parser that stores the first numbers before
        // failing on a later one.
        WindowPos got{1, 2, 3, 4};
        ASSERT_EQ(ParsePos(c.text, &got), c.ok) << '"' << c.text << '"';
        const WindowPos want = c.ok ? c.pos : WindowPos{1, 2, 3, 4};  // untouched on failure
        EXPECT_EQ(FormatPos(got), FormatPos(want)) << '"' << c.text << '"';
    }
    EXPECT_FALSE(ParsePos(nullptr, nullptr));
}

// With 70000 used of 65536, a plain unsigned subtraction would wrap to a huge free amount, so
// overuse must give 0. A limit of 0 counts as wholly free and must not be divided by.
TEST(TalloCore, FreePercent) {
    struct Case {
        uint64_t used, limit;
        int percent;
    } cases[] = {{0, 65536, 100},   {655, 65536, 99},  {32768, 65536, 50}, {65535, 65536, 0},
                 {65536, 65536, 0}, {70000, 65536, 0}, {5, 0, 100}};
    for (const Case& c : cases) EXPECT_EQ(FreePercent(c.used, c.limit), c.percent) << c.used << "/" << c.limit;
}

}  // namespace
