// The decimal day and the clock's other window-free pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "conversion_table.h"
#include "metric_time.h"
#include "settings_values.h"

// One day is 100 mours of 100 mims of 10 digits, so a digit lasts 0.864 s and the fraction is cut
// off. 12:48:10 is 46090 s, and 46090 * 1000 / 864 gives 53344: 53 mours, 34 mims, digit 4. Since
// a second is longer than a digit, some digits are skipped. The hour 596524 is the first whose
// seconds pass the signed 32-bit limit.
TEST(HorloMetricTime, ConvertsTheTimeOfDay) {
    struct Row {
        int hour, minute, second;
        int mours, mims, digit;
    } rows[] = {
        {0, 0, 0, 0, 0, 0},      {12, 0, 0, 50, 0, 0}, {23, 59, 59, 99, 99, 8},  // the day's last second
        {12, 48, 10, 53, 34, 4}, {6, 0, 1, 25, 0, 1},  {6, 0, 2, 25, 0, 2},
        {6, 0, 6, 25, 0, 6},     {6, 0, 7, 25, 0, 8},  // the digit jumps from 6 to 8
        {0, 0, 1, 0, 0, 1},      {1, 0, 0, 4, 16, 6},  {18, 0, 0, 75, 0, 0},
        {23, 59, 60, 99, 99, 8},  // a leap second stays in the day
        // Readings far outside a day, whose seconds do not fit 32 bits, keep to its ends.
        {596524, 0, 0, 99, 99, 8}, {-596524, 0, 0, 0, 0, 0}, {0, 0, 2147483647, 99, 99, 8},
    };
    for (const Row& r : rows) {
        const MetricTime m = MetricTimeAt(r.hour, r.minute, r.second);
        EXPECT_EQ(m.mours, r.mours) << r.hour << ":" << r.minute << ":" << r.second;
        EXPECT_EQ(m.mims, r.mims) << r.hour << ":" << r.minute << ":" << r.second;
        EXPECT_EQ(m.digit, r.digit) << r.hour << ":" << r.minute << ":" << r.second;
    }
}

TEST(HorloMetricTime, FormatsTheFaceAndTheIconTitle) {
    // The metric literals are split after each \x95 because a hex escape swallows every hex digit
    // that follows it.
    struct Row {
        int hour, minute, second;
        const char* metric;
        const char* heretic;
        // The title leaves the mours unpadded but writes the last digit with two places, so
        // 01:00:00 reads 4-16-06 here and 04, 16, 6 on the face.
        const char* title;
    } rows[] = {
        {12, 48, 10,
         " 53\x95"
         "34\x95"
         "4  ",
         " 12:48:10  ", "Horlo\r\n53-34-04"},
        {12, 0, 0,
         " 50\x95"
         "00\x95"
         "0  ",
         " 12:00:00  ", "Horlo\r\n50-00-00"},
        {1, 0, 0,
         " 04\x95"
         "16\x95"
         "6  ",
         " 01:00:00  ", "Horlo\r\n4-16-06"},
        {0, 0, 0,
         " 00\x95"
         "00\x95"
         "0  ",
         " 00:00:00  ", "Horlo\r\n0-00-00"},
    };
    for (const Row& r : rows) {
        const ClockReading reading = ClockReadingAt(r.hour, r.minute, r.second);
        EXPECT_EQ(FaceText(reading, false), r.metric);
        EXPECT_EQ(FaceText(reading, true), r.heretic);
        EXPECT_EQ(MinimisedTitle(reading.metric), r.title);
    }
    // The ordinary-time template ends in one space although the painted text ends in two; the
    // metric template has the same length as its text.
    EXPECT_EQ(SizingTemplate(true), " 99:99:99 ");
    EXPECT_EQ(SizingTemplate(false),
              " 99\x95"
              "99\x95"
              "9  ");
}

// Every printed value is the true ratio of the two units, rounded to the digits shown.
TEST(HorloConversionTable, EveryCellIsTheRatioOfItsUnits) {
    for (int row = 0; row < kConversionUnits; ++row) {
        for (int column = 0; column < kConversionUnits; ++column) {
            const char* cell = ConversionCell(row, column);
            // A cell tells how many of the column's units make up one of the row's.
            const double truth = UnitSeconds(row) / UnitSeconds(column);
            const char* dot = strchr(cell, '.');
            const int decimals = dot ? static_cast<int>(strlen(dot + 1)) : 0;
            // A cell with two decimals may be off by 0.005, a whole number by 0.5. The factor
            // 1.0001 leaves room for floating-point error at an exact half.
            const double halfStep = 0.5 * std::pow(10.0, -decimals);
            EXPECT_LE(std::fabs(std::atof(cell) - truth), halfStep * 1.0001)
                << ConversionUnit(row) << " in " << ConversionUnit(column) << ": " << cell << " vs " << truth;
        }
    }
}

// There is one more band than there are units in both directions, so edges run from 0 to
// kConversionUnits + 1. The last column edge must fall on the picture's last pixel, while the last
// row edge may stop short of it.
TEST(HorloConversionTable, GridFitsThePicture) {
    EXPECT_EQ(ColumnEdge(0), 0);
    EXPECT_EQ(RowEdge(0), 0);
    EXPECT_EQ(ColumnEdge(kConversionUnits + 1), kPictureWidth - 1);
    EXPECT_LE(RowEdge(kConversionUnits + 1), kPictureHeight - 1);
    for (int c = 0; c <= kConversionUnits; ++c) EXPECT_GE(ColumnEdge(c + 1) - ColumnEdge(c), 50) << c;
    for (int r = 0; r <= kConversionUnits; ++r) EXPECT_GE(RowEdge(r + 1) - RowEdge(r), 14) << r;
}

// Text without digits and numbers too big for an int both give the default, here 99; an overflow
// is not clamped. The smallest int is written as a subtraction because 2147483648 is no int
// literal.
TEST(HorloSettingsValues, ReadsTheLeadingNumberOrKeepsTheDefault) {
    struct Row {
        const char* text;
        int value;
    } rows[] = {{"12", 12},  {"-24", -24}, {" 7", 7}, {"+3", 3},           {"12abc", 12},
                {"abc", 99}, {"", 99},     {"-", 99}, {"99999999999", 99}, {"-2147483648", -2147483647 - 1}};
    for (const Row& r : rows) EXPECT_EQ(ParseIniInt(r.text, 99), r.value) << '"' << r.text << '"';
}

// A colour keeps its value modulo 256, so 300 becomes 44 and -1 becomes 255. A height of -400
// still passes, and -401 falls back to -24.
TEST(HorloSettingsValues, ColoursWrapAndHugeFontsFallBack) {
    struct Colour {
        int in, out;
    } colours[] = {{0, 0}, {255, 255}, {256, 0}, {300, 44}, {-1, 255}, {-256, 0}};
    for (const Colour& c : colours) EXPECT_EQ(ColourComponent(c.in), c.out) << c.in;
    struct Height {
        int in, out;
    } heights[] = {{-24, -24}, {-18, -18}, {30, 30}, {0, 0}, {-400, -400}, {-401, -24}, {100000, -24}};
    for (const Height& h : heights) EXPECT_EQ(FontHeightFromIni(h.in), h.out) << h.in;
}
