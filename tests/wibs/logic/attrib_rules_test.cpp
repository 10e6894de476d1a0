// The texts of the file information popup, the attribute boxes and the bits a
// group of selected files shares.
#include "attrib_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "file_routines.h"
#include "wib_text.h"

namespace {

TEST(AttribTexts, StampsAreDayMonthYearAndTheWholeSeconds) {
    // The seconds run in steps of two, as a packed DOS time keeps them. 9:05:01 therefore comes
    // back as 09:05:00, and the latest time of a day is 23:59:58.
    struct Case {
        int year, month, day, hour, minute, second;
        const char* date;
        const char* time;
    } cases[] = {
        {1994, 3, 7, 14, 25, 58, "07-03-1994", "14:25:58"},  // 29 two-second steps, doubled
        {1980, 1, 1, 0, 0, 0, "01-01-1980", "00:00:00"},
        {2107, 12, 31, 23, 59, 58, "31-12-2107", "23:59:58"},
        {2026, 10, 22, 9, 5, 1, "22-10-2026", "09:05:00"},  // odd seconds are not kept
    };
    for (const Case& c : cases) {
        // The buffers are exactly kStampTextMax long, so a text that needed more room would fail
        // here.
        char date[kStampTextMax], time[kStampTextMax];
        // Each stamp is packed and then formatted, so an error in either half shows up as a wrong
        // text.
        ASSERT_TRUE(FormatEntryDate(PackDosDate(c.year, c.month, c.day), date, sizeof date)) << c.date;
        ASSERT_TRUE(FormatEntryTime(PackDosTime(c.hour, c.minute, c.second), time, sizeof time)) << c.time;
        EXPECT_STREQ(date, c.date);
        EXPECT_STREQ(time, c.time);
    }
    // The same stamp from the raw packed values a directory search hands over.
    char date[kStampTextMax], time[kStampTextMax];
    // The year field counts from 1980, so 14 stands for 1994; month 3 sits from bit 5 and day 7 in
    // the lowest bits. These values bypass PackDosDate and would catch an error that packing and
    // formatting share.
    FormatEntryDate((14u << 9) | (3u << 5) | 7u, date, sizeof date);
    FormatEntryTime((14u << 11) | (25u << 5) | 29u, time, sizeof time);
    EXPECT_STREQ(date, "07-03-1994");
    EXPECT_STREQ(time, "14:25:58");
}

TEST(AttribTexts, SizesAreShownInFullBeyondFourGigabytes) {
    // "1 bytes" is intended: the unit has no singular form.
    struct Case {
        uint64_t size;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1, "1 bytes"},
        {2147483648ull, "2147483648 bytes"},  // past a signed 32-bit count
        {4294967296ull + 5, "4294967301 bytes"},
        {UINT64_MAX, "18446744073709551615 bytes"},
    };
    for (const Case& c : cases) {
        // The longest text has 20 digits, " bytes" and the terminator, 27 characters together.
        // UINT64_MAX checks that this size is enough.
        char text[kSizeBytesTextMax];
        ASSERT_TRUE(FormatEntrySize(c.size, text, sizeof text)) << c.text;
        EXPECT_STREQ(text, c.text);
    }
}

TEST(AttribTexts, ATextThatDoesNotFitIsLeftEmptyNotCut) {
    // The "x" put in beforehand proves that the failing call itself empties the buffer. "123456789
    // bytes" has 15 characters and cannot fit in 8.
    char small[8] = "x";
    EXPECT_FALSE(FormatEntrySize(123456789, small, sizeof small));
    EXPECT_STREQ(small, "");
    // One character less than kStampTextMax already fails, so the constant leaves a date no spare
    // room.
    char stamp[kStampTextMax - 1] = "x";
    EXPECT_FALSE(FormatEntryDate(PackDosDate(1994, 3, 7), stamp, sizeof stamp));
    EXPECT_STREQ(stamp, "");
}

TEST(AttribBoxes, EachBoxShowsItsBitAndOtherBitsAreWrittenAsZero) {
    struct Case {
        uint8_t attrib;
        std::set<int> checked;
        uint8_t written;  // what the same boxes make again
    } cases[] = {
        {0x00, {}, 0x00},
        {0x01, {301}, 0x01},
        {0x02, {302}, 0x02},
        {0x04, {303}, 0x04},
        {0x20, {304}, 0x20},
        {0x27, {301, 302, 303, 304}, 0x27},
        {0x08 | 0x10 | 0x21, {301, 304}, 0x21},  // volume and directory bits have no box
        {0xC0, {}, 0x00},
    };
    for (const Case& c : cases) {
        std::set<int> shown;
        // The range is wider than the four boxes 301 to 304, so an identifier next to them that
        // reported a checked box would spoil the set.
        for (int id = 300; id <= 311; ++id)
            if (AttribBoxChecked(c.attrib, id)) shown.insert(id);
        EXPECT_EQ(shown, c.checked) << int(c.attrib);
        // The way back starts from the expected boxes, not from the attribute byte. For 0x39 the
        // boxes 301 and 304 give 0x01 and 0x20, together 0x21.
        EXPECT_EQ(AttribFromBoxes([&](int id) { return c.checked.count(id) != 0; }), c.written) << int(c.attrib);
    }
}

// Lists of ".." and one directory, then files with these attribute bytes.
EntryLists ListsWithFiles(std::initializer_list<uint8_t> attribs) {
    EntryLists lists;
    // The two directories take indices 0 and 1, so the first file is index 2. The selections in
    // the test below depend on this.
    lists.AddDir(DirEntry{"..", 0, 0, 0, kAttrDirectory});
    // The read-only bit is here to be ignored. Were this directory counted, its bits combined with
    // a file of 0x20 would leave nothing in common.
    lists.AddDir(DirEntry{"sub", 0, 0, 0, kAttrDirectory | kAttrReadOnly});
    int n = 0;
    for (uint8_t a : attribs) {
        char name[16];
        snprintf(name, sizeof name, "f%d.txt", n++);
        lists.AddFile(DirEntry{name, 1, 0, 0, a});
    }
    return lists;
}

TEST(AttribGroup, OnlyBitsEveryFileHasAreCommonAndDirectoriesDoNotCount) {
    // The result is the bitwise AND of the selected files: indices 2 and 4 give 0x21 & 0x23 =
    // 0x21.
    const EntryLists lists = ListsWithFiles({0x21, 0x20, 0x23, 0x27});  // files at 2..5
    struct Case {
        const char* name;
        std::vector<int> selected;
        std::optional<uint8_t> common;
    } cases[] = {
        {"one file keeps its own bits", {4}, 0x23},
        {"read-only and not", {2, 3}, 0x20},
        {"all of them", {2, 3, 4, 5}, 0x20},
        {"read-only on both", {2, 4}, 0x21},
        {"a read-only directory is skipped", {1, 3}, 0x20},
        {"directories only", {0, 1}, std::nullopt},
        {"nothing selected", {}, std::nullopt},
        {"indices past the lists", {9, 42}, std::nullopt},
    };
    // No value means that no file was counted, which is different from 0, where files were counted
    // but share no bit.
    for (const Case& c : cases) EXPECT_EQ(CommonFileAttribs(lists, c.selected), c.common) << c.name;
}

}  // namespace
