// The "wibs" settings: defaults, colour texts, and a real profile file in a scratch folder.
#include "settings.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// The defaults as texts in the order the settings are turned into keys. The order test at the end
// of the file takes its key order from here as well, so a new or moved setting must be entered at
// its proper place.
const Keys kDefaultKeys = {
    {"scanAttrib", "1"},        {"showColour", "0"},        {"showMenu", "0"},          {"confirmDelete", "1"},
    {"confirmCopy", "1"},       {"confirmMove", "1"},       {"confirmOverwrite", "1"},  {"confirmOverNew", "0"},
    {"confirmDelDir", "1"},     {"fontHeight", "-15"},      {"fontWeight", "400"},      {"fontName", "Arial"},
    {"rgbExe", "0,128,0"},      {"rgbHidSys", "128,0,128"}, {"rgbReadOnly", "128,0,0"}, {"rgbHidden", "128,128,0"},
    {"rgbSystem", "0,128,128"}, {"rgbNormal", "0,0,0"},
};

// A profile file of this test's own, so tests running side by side do not meet.
std::string TestIni() {
    // Makes the folder but not the file; a test that needs content writes it itself.
    std::string dir =
        harness::scratchDir(std::string("wibscore_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    return dir + "\\kiv.ini";
}

// Returns an empty string for a file that cannot be opened, and at most the first 65,536 bytes of
// one that can. `n` starts at 0, so a failed read gives an empty string too, and the final resize
// drops the unused zeros.
std::string ReadText(const std::string& path) {
    HANDLE h =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "";
    std::string text(1 << 16, '\0');
    DWORD n = 0;
    ReadFile(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    CloseHandle(h);
    text.resize(n);
    return text;
}

TEST(WibsCoreSettings, DefaultsInTableOrder) { EXPECT_EQ(SettingsToKeys(WibsSettings{}), kDefaultKeys); }

// The struct is filled with other values first, so the defaults seen afterwards must have been
// stored by ReadSettings and cannot be left over from the struct's initial state.
TEST(WibsCoreSettings, MissingFileGivesDefaults) {
    std::string ini = TestIni();
    ASSERT_FALSE(harness::fileExists(ini));
    WibsSettings s;
    s.scanAttrib = 7;  // whatever the wib held before
    std::snprintf(s.fontName, sizeof s.fontName, "%s", "Courier");
    ReadSettings(s, ini.c_str());
    EXPECT_EQ(SettingsToKeys(s), kDefaultKeys);
    EXPECT_FALSE(harness::fileExists(ini));  // reading creates nothing
}

// Three numbers from 0 to 255 are needed, and text after the third is ignored. On failure the
// whole current colour comes back, never a mixture: "1,2,256" gives 0,128,0 and not 1,2,0.
TEST(WibsCoreSettings, ParseColourCases) {
    // Not black, so a parse that failed into zeros could not pass for the fallback.
    const Colour current = MakeColour(0, 128, 0);
    struct {
        const char* text;
        Colour result;
    } cases[] = {
        {"0,0,255", MakeColour(0, 0, 255)},
        {"255,255,255", MakeColour(255, 255, 255)},
        {"12, 34 ,56", current},  // a blank before the comma ends the number
        {"12, 34, 56", MakeColour(12, 34, 56)},
        {"1,2", current},
        {"1,2,256", current},
        {"-1,2,3", current},
        {"1,2,3x", MakeColour(1, 2, 3)},
        {"1;2;3", current},
        {"", current},
        {"red", current},
        {"99999999999,0,0", current},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseColour(c.text, current), c.result) << c.text;
    EXPECT_EQ(ParseColour(nullptr, current), current);
}

TEST(WibsCoreSettings, FormatColourAndSmallBuffer) {
    // The longest text, "255,255,255", has 11 characters, so 12 bytes with the terminator are
    // always enough.
    char out[12];
    FormatColour(MakeColour(255, 0, 128), out, sizeof out);
    EXPECT_STREQ(out, "255,0,128");
    // Prefilled, so the empty string expected below has to come from the call: a text that does
    // not fit is dropped whole.
    char small[5] = "xxxx";
    FormatColour(MakeColour(255, 255, 255), small, sizeof small);
    EXPECT_STREQ(small, "");
}

TEST(WibsCoreSettings, ValuesFromFile) {
    std::string ini = TestIni();
    // The same key stands in "[other]" first with the value 4, so reading 6 shows that the section
    // is respected. The line without '=' must not disturb the keys after it.
    ASSERT_TRUE(harness::writeFile(ini,
                                   "[other]\r\nscanAttrib=4\r\n"
                                   "[wibs]\r\n"
                                   "this line is not a key\r\n"
                                   "scanAttrib=6\r\n"
                                   "showMenu=1\r\n"
                                   "confirmCopy=abc\r\n"
                                   "confirmMove=0\r\n"
                                   "fontHeight=-20\r\n"
                                   "fontWeight=99999\r\n"
                                   "fontName=" +
                                       std::string(40, 'F') +
                                       "\r\n"
                                       "rgbExe=0,128\r\n"
                                       "rgbHidSys=1,2,256\r\n"
                                       "rgbNormal=0,0,255\r\n"));
    WibsSettings s;
    ReadSettings(s, ini.c_str());
    EXPECT_EQ(s.scanAttrib, 6);
    EXPECT_EQ(s.showMenu, 1);
    EXPECT_EQ(s.confirmCopy, 1);  // not a number: default kept
    EXPECT_EQ(s.confirmMove, 0);
    EXPECT_EQ(s.fontHeight, -20);
    EXPECT_EQ(s.fontWeight, 400);  // outside 16 bits: default kept
    // Of the 40 letters in the file 30 are kept: an overlong name is cut, not replaced by the
    // default.
    EXPECT_EQ(std::string(s.fontName), std::string(30, 'F'));
    // Both bad colours, one with two numbers and one with a 256, leave their defaults in place.
    EXPECT_EQ(s.rgbExe, MakeColour(0, 128, 0));
    EXPECT_EQ(s.rgbHidSys, MakeColour(128, 0, 128));
    EXPECT_EQ(s.rgbNormal, MakeColour(0, 0, 255));
}

TEST(WibsCoreSettings, WriteAndReadBack) {
    std::string ini = TestIni();
    // Each field below gets a value other than its default; otherwise a key that was never written
    // would read back as the default and go unnoticed. A new setting needs a line here for the
    // same reason.
    WibsSettings s;
    s.scanAttrib = 7;
    s.showColour = 1;
    s.showMenu = 1;
    s.confirmDelete = 0;
    s.confirmCopy = 0;
    s.confirmMove = 0;
    s.confirmOverwrite = 0;
    s.confirmOverNew = 1;
    s.confirmDelDir = 0;
    // The lowest value 16 bits can hold, so the range check on reading must still accept it.
    s.fontHeight = -32768;
    s.fontWeight = 700;
    std::snprintf(s.fontName, sizeof s.fontName, "%s", "Courier New");
    s.rgbExe = MakeColour(1, 2, 3);
    s.rgbHidSys = MakeColour(4, 5, 6);
    s.rgbReadOnly = MakeColour(7, 8, 9);
    s.rgbHidden = MakeColour(10, 11, 12);
    s.rgbSystem = MakeColour(13, 14, 15);
    s.rgbNormal = MakeColour(255, 255, 255);
    ASSERT_TRUE(WriteSettings(s, ini.c_str()));
    WibsSettings back;
    ReadSettings(back, ini.c_str());
    // Comparing the key lists covers each setting that has a key and prints readable texts on a
    // mismatch.
    EXPECT_EQ(SettingsToKeys(back), SettingsToKeys(s));

    // The file holds the keys in table order.
    std::istringstream lines(ReadText(ini));
    std::vector<std::string> written;
    for (std::string line; std::getline(lines, line);) {
        // The section header has no '=' and is skipped. Only the part before the first '=' is
        // kept, so a carriage return left at the line's end does no harm.
        size_t eq = line.find('=');
        if (eq != std::string::npos) written.push_back(line.substr(0, eq));
    }
    std::vector<std::string> order;
    for (const auto& [key, value] : kDefaultKeys) order.push_back(key);
    EXPECT_EQ(written, order);
}

}  // namespace
