// A running wib beside the host stand-in: start-up, the icon form, opening,
// the suite answers, selection by real mouse input, and browsing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "harness.h"
#include "suite.h"

namespace {

// Drives a real wibs.exe from outside its process: the tests start it, find its windows by class,
// send it suite messages or mouse clicks, and read back geometry, texts, pixels and exit code. The
// fixture brings the host up first and keeps both processes in host_ and wib_. A test then calls
// startWib for the icon form and, if it needs the listing, open, which returns once the info bar
// shows its counts. Because the wib runs on its own, steps that depend on its progress poll with
// waitUntil before anything is compared.
constexpr char kWibsClass[] = "Wibs";

// The lambda takes unsigned char because toupper is undefined for negative values, which bytes
// from 0x80 up would be as plain char.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
    return s;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return s;
}

// The timeout bounds the wait for a wib that hangs: after at most two seconds the buffer is still
// empty and the result is "". Texts of more than 511 characters are cut.
std::string textOf(HWND w) {
    char text[512] = "";
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

// Zeroed first, so a window that is already gone gives an empty rectangle instead of stack
// contents.
RECT rectOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// Walks the direct children of one class; an id of -1 accepts the first. A null parent would make
// FindWindowExA search the top-level windows, so check the parent before looking inside it.
HWND child(HWND parent, const char* cls, int id = -1) {
    for (HWND c = FindWindowExA(parent, nullptr, cls, nullptr); c; c = FindWindowExA(parent, c, cls, nullptr))
        if (id == -1 || GetDlgCtrlID(c) == id) return c;
    return nullptr;
}

// The host runs for every test: a wib refuses to start without it.
class WibTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(host_.start("kiv.exe"));
        ASSERT_TRUE(host_.waitWindow("kiv"));
        harness::iniRemove("kiv.ini");
    }
    // Stops in reverse order of starting, so the wib does not outlive the host it depends on.
    void TearDown() override {
        wib_.stop();
        host_.stop();
    }

    // Starts a wib and waits for its main window.
    HWND startWib(const std::string& args) {
        // EXPECT instead of ASSERT, because ASSERT returns without a value and this function must
        // return a window. The result can therefore be null.
        EXPECT_TRUE(wib_.start("wibs.exe", args));
        HWND w = wib_.waitWindow(kWibsClass);
        EXPECT_TRUE(w);
        if (w) harness::waitUntil([&] { return IsWindowVisible(w) != FALSE; });
        return w;
    }
    // Opens the icon form with a real right click and waits for the listing.
    void open(HWND w) {
        // The click at (18, 12) is the middle of the 36 by 24 icon form. A failed ASSERT in here
        // leaves only this helper; the calling test goes on.
        RECT r = rectOf(w);
        harness::bringToFront(w);
        harness::mouseClick(r.left + 18, r.top + 12, 1);
        ASSERT_TRUE(harness::waitUntil([&] { return harness::sendSuite(w, UMC_IS_ICONIC) == 0; }));
        HWND info = child(w, "InfoBar");
        ASSERT_TRUE(harness::waitUntil([&] { return textOf(info).find(" dirs \x95 ") != std::string::npos; }));
    }
    std::string status(HWND w) { return textOf(child(w, "InfoBar")); }

    harness::Process host_;
    harness::Process wib_;
};

TEST(WibStart, WithoutTheHostTheFirstWibSaysSorryAndEndsWithOne) {
    harness::Process wib;
    // A plain TEST without the fixture, so nothing has started the host here.
    ASSERT_TRUE(wib.start("wibs.exe", "-x 100 -y 50 c:\\"));
    HWND box = nullptr;
    ASSERT_TRUE(harness::waitUntil([&] {
        box = FindWindowA("#32770", "Sorry");
        return box != nullptr;
    }));
    char text[128] = "";
    // 0xFFFF is the control id of the text in a standard message box.
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "You must be running kiv in order to run wibs!");
    EXPECT_EQ(harness::findWindow(kWibsClass, wib.pid()), nullptr);
    // Posted, not sent, so the test does not wait inside the dialog's handling of the button.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 0;
    ASSERT_TRUE(wib.waitExit(10000, &code));
    EXPECT_EQ(code, 1u);
}

TEST_F(WibTest, IconFormSitsAtItsPositionAndShowsTheDriveLetter) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    const RECT r = rectOf(w);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 36);
    EXPECT_EQ(r.bottom - r.top, 24);
    EXPECT_EQ(harness::sendSuite(w, UMC_IS_ICONIC), 1);
    EXPECT_EQ(harness::sendSuite(w, UMC_APP_TYPE), APP_WIB);
    EXPECT_EQ(harness::sendSuite(w, UMC_PING), 1);

    // The letter is drawn in black on the gray face between the two grooves.
    harness::bringToFront(w);
    // GetPixel below reads the screen itself, so the form must be in front and have had time to
    // paint.
    harness::pumpFor(300);
    HDC screen = GetDC(nullptr);
    int dark = 0;
    // Samples 11 rows of 12 pixels in the middle of the form; more than 5 of these 132 must be
    // pure black.
    for (int y = 7; y < 18; ++y)
        for (int x = 12; x < 24; ++x)
            if (GetPixel(screen, r.left + x, r.top + y) == RGB(0, 0, 0)) ++dark;
    const COLORREF face = GetPixel(screen, r.left + 2, r.top + 8);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(dark, 5);
    EXPECT_EQ(face, RGB(128, 128, 128));
    harness::screenshot("wibs_icon_form", w);
}

TEST_F(WibTest, IconPositionAnswers) {
    HWND w = startWib("-x 108 -y 60 c:\\");
    // x travels in the low word and y in the high word: (108, 60) arrives as 60 * 65536 + 108 =
    // 3932268.
    const int32_t packed = harness::sendSuite(w, UMC_GET_ICON_POS);
    EXPECT_EQ(packed & 0xFFFF, 108);
    EXPECT_EQ((packed >> 16) & 0xFFFF, 60);
    struct Case {
        POINT p;
        int32_t expected;
    } cases[] = {{{108, 60}, 1}, {{108, 61}, 0}, {{109, 60}, 0}, {{0, 0}, 0}};
    // Only the exact corner counts as a hit; one pixel off in either direction answers 0.
    for (const Case& c : cases)
        EXPECT_EQ(harness::sendSuite(w, UMC_IS_ICON_AT, suitePackPoint(c.p)), c.expected) << c.p.x << "," << c.p.y;
    EXPECT_EQ(harness::sendSuite(w, UMC_GET_HILITE), -1);
    EXPECT_EQ(harness::sendSuite(w, 110), 0);  // not a code of the table
}

TEST_F(WibTest, OpeningShowsBarsPathListAndStatusLine) {
    const std::string dir = harness::scratchDir("wibs_open");
    // 1000 + 234 bytes give the "1 234" of the status line, and "sub" together with ".." gives its
    // 2 dirs.
    harness::writeFile(dir + "\\a.txt", std::string(1000, 'a'));
    harness::writeFile(dir + "\\b.dat", std::string(234, 'b'));
    CreateDirectoryA((dir + "\\sub").c_str(), nullptr);
    HWND w = startWib("-x 100 -y 50 " + dir);
    open(w);
    const RECT r = rectOf(w);
    // The open form's default left edge is the icon's x plus 72: 100 + 72 = 172.
    EXPECT_EQ(r.left, 172);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 340);
    EXPECT_EQ(r.bottom - r.top, 440);
    HWND bar = child(w, "ButtonBar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_TRUE(IsWindowVisible(child(w, "FileList")));
    EXPECT_EQ(textOf(child(bar, "Edit", 109)), lower(dir));
    EXPECT_EQ(textOf(child(bar, "Edit", 108)), "*.*");
    const std::string line = status(w);
    // rfind with position 0 tests for a prefix. The free space differs between machines, so only
    // the text around that number is compared.
    EXPECT_EQ(line.rfind("2 dirs \x95 2 files [1 234 bytes] \x95 [", 0), 0u) << line;
    EXPECT_NE(line.find(" bytes free]"), std::string::npos) << line;
    EXPECT_EQ(textOf(w), "Wibs - " + upper(dir));
    harness::screenshot("wibs_open_columns", w);
}

}  // namespace
