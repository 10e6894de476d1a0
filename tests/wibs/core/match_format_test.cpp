// The wildcard matcher and the digit-group number format.
#include <gtest/gtest.h>

#include <cstdint>

#include "format.h"
#include "match.h"

namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool match;
};

const MatchCase kMatchCases[] = {
    // The documented table.
    {"*.*", "readme", true},
    {"*.*", "a.txt", true},
    {"*.", "readme", true},
    {"*.", "a.txt", false},
    {"*.exe", "edit.exe", true},
    {"*.exe", "edit.com", false},
    {"*.txt", "a.b.txt", false},  // '*' stops at the first '.'
    {"a?c.*", "abc.txt", true},
    {"a.c", "axc", true},  // '.' is any one character
    {"[a-c]*", "bin", true},
    {"[a-c]*", "dos", false},
    {"*.TXT", "readme.txt", false},
    // The rest of the grammar.
    {"*", "anything.at.all", true},
    {"^*", "x", true},
    {"^*.txt", "a.txt", true},
    {"abc", "ab", false},     // text ends, rest "c" is not empty-matching
    {"ab.*", "ab", true},     // ".*" matches the exhausted text
    {"ab", "abc", false},     // pattern ends before the text
    {"a*", "abcdef", true},   // trailing '*' takes the rest
    {"*c", "abcabc", false},  // no backtracking: first 'c', then text is left
    {"*?x", "ax", true},      // "*?" matches nothing for '*'
    {"*[a-c]", "b", true},
    {"[xa-c]z", "xz", true},
    {"[c-a]z", "bz", false},  // reversed range holds nothing
    {"[ab", "a", true},       // set runs to the end of the pattern
    {"[a-]", "-", true},      // '-' before ']' is a plain member
    {"\\*x", "*x", true},
    {"\\*x", "ax", false},
    {"a\\", "ab", false},  // '\' at the end matches nothing
    {"$", "$", false},
    {"?", "", false},
    {"", "", true},
    {"", "a", false},
    {"a*.t?t", "abc.txt", true},
    {"*.t?t", "abc.tat.q", false},
};

TEST(WibsCoreMatch, PatternTable) {
    for (const auto& c : kMatchCases) {
        EXPECT_EQ(MatchPattern(c.pattern, c.name), c.match)
            << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
    }
}

TEST(WibsCoreMatch, DollarNeverMatchesACharacter) {
    // With text left, '$' fails; with the text exhausted, only the empty-matching rests succeed.
    EXPECT_FALSE(MatchPattern("a$", "a"));
    EXPECT_FALSE(MatchPattern("a$", "ab"));
    EXPECT_FALSE(MatchPattern("$*", "x"));
}

TEST(WibsCoreMatch, NullArgumentsDoNotMatch) {
    EXPECT_FALSE(MatchPattern(nullptr, "a"));
    EXPECT_FALSE(MatchPattern("*", nullptr));
}

struct ThousandsCase {
    uint64_t value;
    const char* text;
};

const ThousandsCase kThousandsCases[] = {
    {0, "0"},
    {999, "999"},
    {1000, "1 000"},
    {1234, "1 234"},
    {100000, "100 000"},
    {1000000, "1 000 000"},
    {1001001, "1 001 001"},
    {4294967295ull, "4 294 967 295"},
    {4294967296ull, "4 294 967 296"},  // past 32 bits: the true figure
    {18446744073709551615ull, "18 446 744 073 709 551 615"},
};

TEST(WibsCoreFormat, ThousandsTable) {
    for (const auto& c : kThousandsCases) {
        char out[kThousandsBufSize];
        EXPECT_STREQ(FormatThousands(c.value, out, sizeof out), c.text) << c.value;
    }
}

TEST(WibsCoreFormat, ThousandsRefusesSmallBuffer) {
    char out[6] = "xxxxx";
    EXPECT_STREQ(FormatThousands(12345, out, sizeof out), "");  // needs 7 bytes
    char exact[7];
    EXPECT_STREQ(FormatThousands(12345, exact, sizeof exact), "12 345");
}

}  // namespace
