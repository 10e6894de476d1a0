// The clock as a user meets it: the real program, its window, its dialogs
// and its "horlo.ini", driven by messages and synthetic input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "suite_facts.h"
#include "win_guards.h"

namespace {

constexpr char kIni[] = "horlo.ini";
// The tests measure this text to work out the client size they expect. The literal is split after
// \x95 because the escape would otherwise take the following 99 as more hex digits.
constexpr char kMetricTemplate[] =
    " 99\x95"
    "99\x95"
    "9  ";
constexpr char kHereticTemplate[] = " 99:99:99 ";

// One entry that start() writes to the settings file before the clock is launched.
struct IniValue {
    const char* section;
    const char* key;
    const char* value;
};

SIZE ClientSize(HWND w) {
    RECT r{};
    // A client rectangle begins at 0, 0, so its right and bottom are the width and height. If the
    // call fails, the zeroed rectangle gives an empty size.
    GetClientRect(w, &r);
    return {r.right, r.bottom};
}

// Width and height of a text in a font of this height and face.
SIZE TextSize(const char* text, int height, const char* face) {
    LOGFONTA description{};
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole cell; the clock's settings use the same convention.
    description.lfHeight = height;
    CopyText(description.lfFaceName, face);
    // Locals are destroyed in reverse order, so the selection ends before the DC goes, and the
    // font is deleted last. Keep the font declared first.
    GdiObject<HFONT> font(CreateFontIndirectA(&description));
    WindowDC dc(nullptr);
    SelectGuard select(dc, font.get());
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
    return size;
}

// Presses a dialog's button the way a click does, without waiting for what it opens.
void Press(HWND dialog, int id) {
    // The message is posted because a sent click would not return until the modal dialog it opens
    // had closed. The short pump then gives the program time to act on it.
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    harness::pumpFor(100);
}

bool Ticked(HWND dialog, int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The title the minimised clock shows at a local time, worked out here on its own.
std::string TitleAt(time_t t) {
    tm local{};
    localtime_s(&local, &t);
    const long s = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    // A unit is 0.864 s, hence the factor 1000 / 864. At 12:48:10 the 46090 seconds give 53344,
    // which prints as 53-34-04. The largest product, 86399000, fits a 32-bit long.
    const long u = s * 1000 / 864;
    char text[32];
    snprintf(text, sizeof text, "Horlo\r\n%ld-%02ld-%02ld", u / 1000, u % 1000 / 10, u % 10);
    return text;
}

// The lines of "horlo.ini" that are not blank, each followed by '|'.
std::string IniLines() {
    HandleGuard f(
        CreateFileA(harness::iniPath(kIni).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    char buffer[4096];
    DWORD got = 0;
    // A missing or unreadable file yields a marker that no expected text equals, so the comparison
    // fails and shows why.
    if (!f.valid() || !ReadFile(f.get(), buffer, sizeof buffer, &got, nullptr)) return "<unreadable>";
    std::string lines, line;
    // The loop runs one step past the data and takes a newline there, so a last line without a
    // line end is still added. An empty file gives an empty string.
    for (DWORD i = 0; i <= got; ++i) {
        const char c = i < got ? buffer[i] : '\n';
        if (c != '\r' && c != '\n') {
            line += c;
        } else if (!line.empty()) {
            lines += line + "|";
            line.clear();
        }
    }
    return lines;
}

// Options dialog controls.
enum {
    // These numbers have to agree with the control identifiers in the program's dialog, because
    // the tests find the controls by them. The OK button is 100 here, not the usual IDOK.
    kOk = 100,
    kFonts = 101,
    kExit = 102,
    kOnTop = 104,
    kText = 105,
    kShowCaption = 106,
    kHeretic = 107,
    kDefaults = 108,
    kConversions = 109
};

// Gives each test an empty settings file and one clock process. A test calls start() with its
// settings, drives the window, and calls close() before it reads what was saved on exit.
class HorloTest : public ::testing::Test {
protected:
    void SetUp() override { harness::iniRemove(kIni); }
    void TearDown() override {
        // The clock is stopped before the file is removed, since a clock that is still running
        // could write its settings again and leave them to the next test.
        clock_.stop();
        harness::iniRemove(kIni);
    }

    // Starts the clock with these settings in "horlo.ini".
    HWND start(std::initializer_list<IniValue> settings = {}) {
        // The entries must be on disk before the launch. The file is not emptied here, so a second
        // start() in the same test also sees what the previous clock saved, except for the keys
        // given again.
        for (const IniValue& v : settings) harness::iniWrite(kIni, v.section, v.key, v.value);
        // A failure is only recorded here, because gtest's ASSERT macros need a function returning
        // void. The caller must check the returned handle for null.
        EXPECT_TRUE(clock_.start("horlo.exe"));
        HWND w = clock_.waitWindow("Horlo");
        EXPECT_NE(w, nullptr);
        // The window can be found before it is shown, and the screen and mouse tests need it
        // visible.
        if (w) harness::waitUntil([&] { return IsWindowVisible(w) != FALSE; });
        harness::pumpFor(200);
        return w;
    }

    // Closes the clock as its close command does and waits for it to end.
    void close(HWND w) {
        // Waiting for the process to end makes sure the settings are written before a test reads
        // them back.
        PostMessageA(w, WM_CLOSE, 0, 0);
        EXPECT_TRUE(clock_.waitExit(5000));
    }

    // A saved value; the keys of section "Font" all begin with "Type".
    static std::string saved(const std::string& key) {
        return harness::iniRead(kIni, key.rfind("Type", 0) == 0 ? "Font" : "Options", key, "<none>");
    }
    static void expectSaved(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [key, value] : values) EXPECT_EQ(saved(key), value) << key;
    }

    // Answers in screen coordinates, which the synthetic mouse works in.
    POINT faceCentre(HWND w) {
        const SIZE c = ClientSize(w);
        return harness::clientToScreen(w, c.cx / 2, c.cy / 2);
    }

    // The clock is brought to the front first so that the press lands on it and not on a window
    // above it. Button 1 is the right button. The result is null if the dialog does not appear, so
    // callers assert it.
    HWND openOptionsByRightPress(HWND w) {
        harness::bringToFront(w);
        const POINT at = faceCentre(w);
        harness::mouseMove(at.x, at.y);
        harness::mouseDown(at.x, at.y, 1);
        harness::mouseUp(at.x, at.y, 1);
        return harness::waitDialog(clock_.pid(), "Horlo Options");
    }

    // Kept in the fixture so that TearDown can stop the clock even when a failed ASSERT leaves the
    // test early.
    harness::Process clock_;
};

// The program's icon "horlo", drawn over magenta so that clear pixels show.
TEST(HorloIcon, ShowsARaisedPlateWithDigits) {
    // Mapping the program as data gives access to its resources without running its code.
    HMODULE program = LoadLibraryExA((harness::binDir() + "\\horlo.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    // Loaded without LR_SHARED, so the test owns the icon and destroys it below.
    HICON icon = static_cast<HICON>(LoadImageA(program, "horlo", IMAGE_ICON, 32, 32, 0));
    ASSERT_TRUE(icon);
    WindowDC screen(nullptr);
    MemoryDC memory(screen);
    // The bitmap is made compatible with the screen because a new memory DC holds a monochrome
    // bitmap, and a canvas matching that would lose the colours.
    GdiObject<HBITMAP> canvas(CreateCompatibleBitmap(screen, 32, 32));
    {
        SelectGuard select(memory, canvas.get());
        GdiObject<HBRUSH> magenta(CreateSolidBrush(RGB(255, 0, 255)));
        const RECT all{0, 0, 32, 32};
        FillRect(memory, &all, magenta.get());
        DrawIconEx(memory, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
        // Magenta corners show that the icon is clear there. White near the upper left and dark
        // grey near the lower right, inside a black outline, make the plate look raised.
        struct Probe {
            int x, y;
            COLORREF colour;
        } probes[] = {
            {0, 0, RGB(255, 0, 255)},   {31, 31, RGB(255, 0, 255)},   {0, 7, RGB(0, 0, 0)},
            {1, 8, RGB(255, 255, 255)}, {30, 23, RGB(128, 128, 128)}, {3, 10, RGB(192, 192, 192)},
            {5, 12, RGB(0, 0, 0)},  // the first digit
        };
        for (const Probe& p : probes) EXPECT_EQ(GetPixel(memory, p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    DestroyIcon(icon);
    FreeLibrary(program);
}

// The pixels of the caption strip, from the frame's top to the client area's.
std::vector<COLORREF> CaptionStrip(HWND w) {
    // The strip is as wide as the frame and reaches down to the first client row. Its pixels are
    // read from the screen, so a window lying over the caption would be read instead; bring the
    // clock to the front first.
    const RECT frame = harness::windowRect(w);
    const POINT client = harness::clientToScreen(w, 0, 0);
    std::vector<COLORREF> pixels;
    WindowDC screen(nullptr);
    for (int y = frame.top; y < client.y; ++y)
        for (int x = frame.left; x < frame.right; ++x) pixels.push_back(GetPixel(screen, x, y));
    return pixels;
}

// Pixels of a text drawn alone in the caption font.
size_t CaptionTextInk(const char* text) {
    NONCLIENTMETRICSA metrics{};
    // The call needs the structure's size filled in beforehand and fails without it.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    GdiObject<HFONT> font(CreateFontIndirectA(&metrics.lfCaptionFont));
    WindowDC screen(nullptr);
    MemoryDC memory(screen);
    GdiObject<HBITMAP> canvas(CreateCompatibleBitmap(screen, 200, 40));
    SelectGuard useCanvas(memory, canvas.get());
    SelectGuard useFont(memory, font.get());
    const RECT all{0, 0, 200, 40};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    TextOutA(memory, 10, 10, text, static_cast<int>(strlen(text)));
    // Every pixel that is not pure white counts, so the softened edges of smoothed letters are
    // included.
    size_t ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) ink += GetPixel(memory, x, y) != RGB(255, 255, 255);
    return ink;
}

// The title of the captioned clock is on view: its caption loses the letters of
// "Horlo" when the title is taken away.
TEST_F(HorloTest, TheCaptionShowsTheTitle) {
    HWND w = start();
    ASSERT_TRUE(w);
    harness::bringToFront(w);
    harness::pumpFor(200);
    harness::screenshot("horlo_caption", w);
    const std::vector<COLORREF> titled = CaptionStrip(w);
    ASSERT_FALSE(titled.empty());
    // Windows carries the string of WM_SETTEXT across to the other process, and sending it means
    // the title has changed by the time the call returns.
    SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    harness::pumpFor(200);
    const std::vector<COLORREF> untitled = CaptionStrip(w);
    // Strips of equal size hold the same screen position at the same index, which the
    // pixel-by-pixel comparison relies on.
    ASSERT_EQ(untitled.size(), titled.size());
    size_t differ = 0;
    for (size_t i = 0; i < titled.size(); ++i) differ += titled[i] != untitled[i];
    const size_t ink = CaptionTextInk("Horlo");
    // Without this floor an empty drawing would set the threshold to zero, and the check below
    // would pass with nothing changed.
    ASSERT_GT(ink, 20u);
    // At least 80 percent of the title's pixels must change: with 100 pixels of ink, 80 or more.
    // The margin allows for the caption drawing its letters differently from the test's white
    // canvas.
    EXPECT_GE(differ * 10, ink * 8) << differ << " pixels changed, the title has " << ink;
    SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Horlo"));
}

// Without settings the clock and the meter come up side by side, not one on the other.
TEST_F(HorloTest, AFirstStartSitsBesideTheMeter) {
    const std::string suiteIni = harness::iniPath(kSuiteIni);
    // A null key deletes the whole section, so the meter starts without a stored place.
    WritePrivateProfileStringA("tallo", nullptr, nullptr, suiteIni.c_str());
    harness::Process meter;
    ASSERT_TRUE(meter.start("tallo.exe"));
    HWND m = meter.waitWindow("tallo");
    ASSERT_TRUE(m);
    HWND w = start();
    ASSERT_TRUE(w);
    harness::pumpFor(200);
    harness::screenshot("horlo_beside_the_meter");
    const RECT clock = harness::windowRect(w), tallo = harness::windowRect(m);
    RECT both{};
    // IntersectRect returns zero when the rectangles share no area, so windows that merely touch
    // still count as side by side.
    EXPECT_FALSE(IntersectRect(&both, &clock, &tallo))
        << "clock " << clock.left << "," << clock.top << " meter " << tallo.left << "," << tallo.top << "-"
        << tallo.right << "," << tallo.bottom;
    PostMessageA(m, WM_CLOSE, 0, 0);
    // The meter must have ended before its section is cleared again, so that nothing it writes on
    // closing is left behind.
    EXPECT_TRUE(meter.waitExit(5000));
    WritePrivateProfileStringA("tallo", nullptr, nullptr, suiteIni.c_str());
}

// Checks a start without a settings file, then the complete file the clock writes on closing,
// including the order of sections and keys.
TEST_F(HorloTest, MissingIniGivesDefaultsAndIsWrittenInOrder) {
    HWND w = start();
    ASSERT_TRUE(w);
    EXPECT_TRUE(harness::hasCaption(w));
    EXPECT_FALSE(harness::isTopmost(w));
    EXPECT_EQ(harness::windowText(w), "Horlo");
    const SIZE text = TextSize(kMetricTemplate, -24, "Arial");
    // On a start the client area is the template's extent plus 5 pixels across and 10 down. The 5
    // pixels are gone once options have been taken from the dialog.
    EXPECT_EQ(ClientSize(w).cx, text.cx + 5);
    EXPECT_EQ(ClientSize(w).cy, text.cy + 10);
    harness::screenshot("horlo_metric", w);
    // The place depends on the screen, so it is noted while the window exists and put into the
    // expected text afterwards.
    const RECT placed = harness::windowRect(w);
    close(w);

    char position[64];
    snprintf(position, sizeof position, "Pos left=%ld|Pos top=%ld|", placed.left, placed.top);
    const std::string expected = std::string("[Options]|On top=0|Heretic mode=0|Show caption=1|") + position +
                                 "[Font]|Type red=0|Type green=0|Type blue=0|Type face=Arial|Type size=-24|";
    EXPECT_EQ(IniLines(), expected);
}

// Shows that stored values take effect and come back unchanged on closing. Blue is the exception:
// 300 is reduced modulo 256 and saved as 44. The position is that of the window frame, not of the
// client area.
TEST_F(HorloTest, KeepsPlaceFontAndColourAcrossARestart) {
    HWND w = start({{"Options", "Pos left", "210"},
                    {"Options", "Pos top", "160"},
                    {"Font", "Type face", "Courier New"},
                    {"Font", "Type size", "-30"},
                    {"Font", "Type red", "10"},
                    {"Font", "Type green", "20"},
                    {"Font", "Type blue", "300"},
                    {"Options", "On top", "1"}});
    ASSERT_TRUE(w);
    EXPECT_EQ(harness::windowRect(w).left, 210);
    EXPECT_EQ(harness::windowRect(w).top, 160);
    EXPECT_TRUE(harness::isTopmost(w));
    EXPECT_EQ(ClientSize(w).cx, TextSize(kMetricTemplate, -30, "Courier New").cx + 5);
    close(w);
    expectSaved({
        {"Pos left", "210"},
        {"Pos top", "160"},
        {"On top", "1"},
        {"Type face", "Courier New"},
        {"Type size", "-30"},
        {"Type red", "10"},
        {"Type green", "20"},
        {"Type blue", "44"},
    });
}

// Words in place of numbers give the defaults, and these are what gets saved. The position -32000
// is a valid number but lies off the screen, where Windows parks minimised windows, so it must be
// replaced by a visible place.
TEST_F(HorloTest, MalformedValuesKeepTheirDefaults) {
    HWND w = start({{"Options", "Show caption", "no"},
                    {"Options", "Pos left", "-32000"},
                    {"Options", "Pos top", "-32000"},
                    {"Font", "Type size", "huge"},
                    {"Font", "Type red", "lots"}});
    ASSERT_TRUE(w);
    EXPECT_TRUE(harness::hasCaption(w));
    const RECT r = harness::windowRect(w);
    // With this flag the call returns null when the rectangle touches no monitor.
    EXPECT_TRUE(MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr)
        << "placed on a screen: " << r.left << "," << r.top;
    EXPECT_EQ(ClientSize(w).cx, TextSize(kMetricTemplate, -24, "Arial").cx + 5);
    close(w);
    expectSaved({{"Show caption", "1"}, {"Type size", "-24"}, {"Type red", "0"}});
    EXPECT_NE(saved("Pos left"), "-32000");
}

TEST_F(HorloTest, WindowsEndingSavesTheSettingsAndAgrees) {
    HWND w = start({{"Options", "Pos left", "260"}, {"Options", "Pos top", "190"}});
    ASSERT_TRUE(w);
    // Only the two positions are in the file so far; a font face found later must therefore have
    // been written in answer to the query.
    ASSERT_EQ(saved("Type face"), "<none>");
    // A sent message returns after the clock has handled it, so the file can be read at once, with
    // the clock still running.
    EXPECT_EQ(SendMessageA(w, WM_QUERYENDSESSION, 0, 0), TRUE);
    expectSaved(
        {{"On top", "0"}, {"Show caption", "1"}, {"Type face", "Arial"}, {"Pos left", "260"}, {"Pos top", "190"}});
    EXPECT_TRUE(clock_.running()) << "asking is not ending";
}

// The second process must end by itself with exit code 1 and leave the first clock and its window
// alone.
TEST_F(HorloTest, ASecondCopyEndsWithOne) {
    HWND w = start();
    ASSERT_TRUE(w);
    harness::Process second;
    ASSERT_TRUE(second.start("horlo.exe"));
    DWORD code = 0;
    ASSERT_TRUE(second.waitExit(10000, &code));
    EXPECT_EQ(code, 1u);
    EXPECT_TRUE(clock_.running());
    EXPECT_TRUE(IsWindow(w));
}

TEST_F(HorloTest, MinimisedTitleShowsTheMetricTime) {
    // Starting in the ordinary-time mode shows that the minimised title is metric in either mode.
    HWND w = start({{"Options", "Heretic mode", "1"}});  // whatever the mode
    ASSERT_TRUE(w);
    ShowWindow(w, SW_MINIMIZE);
    // The minimised title has a line break after "Horlo" and the normal titles have none, so a
    // newline marks the switch.
    ASSERT_TRUE(harness::waitUntil([&] { return harness::windowText(w).find('\n') != std::string::npos; }));
    harness::pumpFor(600);  // a few ticks
    // Reading the time on both sides of the title brackets the moment it was fetched, even if a
    // second passes in between.
    const time_t before = time(nullptr);
    const std::string title = harness::windowText(w);
    const time_t after = time(nullptr);
    // The timer reads the clock every 432 ms, so the title may be a second behind.
    bool matches = false;
    for (time_t t = before - 1; t <= after; ++t) matches = matches || title == TitleAt(t);
    EXPECT_TRUE(matches) << title << " vs " << TitleAt(after);

    ShowWindow(w, SW_RESTORE);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(w) == "Heretic!"; })) << harness::windowText(w);
}

// A minimised window's rectangle is not where it will reappear, so the clock has to save its
// restored position, here 240, 180.
TEST_F(HorloTest, ClosedWhileMinimisedKeepsItsRestoredPlace) {
    HWND w = start({{"Options", "Pos left", "240"}, {"Options", "Pos top", "180"}});
    ASSERT_TRUE(w);
    ShowWindow(w, SW_MINIMIZE);
    // The close must not overtake the minimising, or the test would only check an ordinary close.
    ASSERT_TRUE(harness::waitUntil([&] { return IsIconic(w) != FALSE; }));
    close(w);
    EXPECT_EQ(saved("Pos left"), "240");
    EXPECT_EQ(saved("Pos top"), "180");
}

// Holding the left button on the face swaps the mode and the title, and letting go swaps them
// back. Both starting modes are tried; the press must not change the saved mode or the template
// the window is sized by.
TEST_F(HorloTest, PressShowsTheOtherModeAndReleaseRestoresIt) {
    struct Row {
        const char* heretic;
        const char* shown;
        const char* held;
        const char* sizedBy;  // the template of the mode it starts in
        const char* shot;
    } rows[] = {{"0", "Horlo", "Heretic!", kMetricTemplate, "horlo_heretic_held"},
                {"1", "Heretic!", "Horlo", kHereticTemplate, "horlo_metric_held"}};
    for (const Row& row : rows) {
        // Each round writes the mode again, replacing the value the previous clock saved.
        HWND w = start({{"Options", "Heretic mode", row.heretic}, {"Options", "On top", "1"}});
        ASSERT_TRUE(w);
        EXPECT_EQ(harness::windowText(w), row.shown);
        EXPECT_EQ(ClientSize(w).cx, TextSize(row.sizedBy, -24, "Arial").cx + 5) << row.heretic;
        harness::bringToFront(w);
        const POINT at = faceCentre(w);
        harness::mouseMove(at.x, at.y);
        harness::mouseDown(at.x, at.y);
        EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(w) == row.held; }))
            << row.heretic << ": " << harness::windowText(w);
        // Longer than one 432 ms timer step, so the picture shows a face that has ticked while
        // held.
        harness::pumpFor(500);
        harness::screenshot(row.shot, w);
        harness::mouseUp(at.x, at.y);
        EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(w) == row.shown; }))
            << row.heretic << ": " << harness::windowText(w);
        close(w);
        EXPECT_EQ(saved("Heretic mode"), row.heretic);
    }
}

// Windows normally sends a button release to the window under the pointer. Here that point is 80
// pixels below the clock, which must still notice the release and return to its mode.
TEST_F(HorloTest, ReleaseAwayFromTheFaceStillRestoresTheMode) {
    HWND w = start({{"Options", "On top", "1"}});
    ASSERT_TRUE(w);
    harness::bringToFront(w);
    const POINT at = faceCentre(w);
    const RECT r = harness::windowRect(w);
    harness::mouseMove(at.x, at.y);
    harness::mouseDown(at.x, at.y);
    harness::mouseMove(at.x, r.bottom + 80);
    harness::mouseUp(at.x, r.bottom + 80);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(w) == "Horlo"; })) << harness::windowText(w);
}

TEST_F(HorloTest, ClosedWhileHeldSavesTheModeItHasWithoutThePress) {
    HWND w = start({{"Options", "On top", "1"}});
    ASSERT_TRUE(w);
    harness::bringToFront(w);
    const POINT at = faceCentre(w);
    harness::mouseMove(at.x, at.y);
    harness::mouseDown(at.x, at.y);
    // Seeing the swapped title first proves the press has been handled, so the close really comes
    // while the button is held.
    ASSERT_TRUE(harness::waitUntil([&] { return harness::windowText(w) == "Heretic!"; }));
    close(w);
    // The synthetic button is still down after the clock has gone; releasing it keeps the held
    // state from reaching later tests.
    harness::mouseUp(at.x, at.y);
    EXPECT_EQ(saved("Heretic mode"), "0");
}

// A press on the face swaps the mode with or without a caption, but it moves the window only
// without one. The position is given again in each round, so the second does not start from where
// the first was dragged.
TEST_F(HorloTest, DragsByTheFaceOnlyWithoutCaption) {
    struct Row {
        const char* showCaption;
        bool moves;
    } rows[] = {{"0", true}, {"1", false}};
    for (const Row& row : rows) {
        HWND w = start({{"Options", "Show caption", row.showCaption},
                        {"Options", "Pos left", "300"},
                        {"Options", "Pos top", "300"},
                        {"Options", "On top", "1"}});
        ASSERT_TRUE(w);
        EXPECT_EQ(harness::hasCaption(w), row.showCaption[0] == '1');
        harness::bringToFront(w);
        if (row.moves) harness::screenshot("horlo_captionless", w);
        const RECT before = harness::windowRect(w);
        const POINT from = faceCentre(w);
        harness::mouseMove(from.x, from.y);
        harness::mouseDown(from.x, from.y);
        // Eight small steps imitate a hand. Multiplying before dividing keeps the integer steps
        // even: the first is 8, 5 and the last exactly 70, 40.
        for (int i = 1; i <= 8; ++i) harness::mouseMove(from.x + 70 * i / 8, from.y + 40 * i / 8);
        EXPECT_EQ(harness::windowText(w), "Heretic!") << "shows the ordinary time while held";
        harness::mouseUp(from.x + 70, from.y + 40);
        harness::pumpFor(200);
        const RECT after = harness::windowRect(w);
        // The window should move by exactly the pointer's travel, or not at all, and the saved
        // position must agree.
        const int dx = row.moves ? 70 : 0, dy = row.moves ? 40 : 0;
        EXPECT_EQ(after.left, before.left + dx) << "show caption " << row.showCaption;
        EXPECT_EQ(after.top, before.top + dy) << "show caption " << row.showCaption;
        EXPECT_EQ(harness::windowText(w), "Horlo");
        close(w);
        char expected[16];
        snprintf(expected, sizeof expected, "%ld", before.left + dx);
        EXPECT_EQ(saved("Pos left"), expected) << "show caption " << row.showCaption;
    }
}

// A move that changes neither the stacking order nor the activation is refused. If either flag is
// missing, the move is accepted.
TEST_F(HorloTest, KeepsItsPlaceAgainstQuietMoves) {
    HWND w = start({{"Options", "Pos left", "250"}, {"Options", "Pos top", "250"}});
    ASSERT_TRUE(w);
    struct Row {
        UINT flags;
        bool moves;
    } rows[] = {
        {SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, false},
        {SWP_NOSIZE, true},
        {SWP_NOSIZE | SWP_NOZORDER, true},
        {SWP_NOSIZE | SWP_NOACTIVATE, true},
    };
    // The left edge expected so far. The refused move to 280 leaves it at 250; the three accepted
    // ones then take it to 280, 310 and 340.
    int x = 250;
    for (const Row& row : rows) {
        // Counting from the actual position makes every request a real change of 30 pixels.
        const int target = harness::windowRect(w).left + 30;
        SetWindowPos(w, HWND_TOP, target, 250, 0, 0, row.flags);
        harness::pumpFor(150);
        if (row.moves) x = target;
        EXPECT_EQ(harness::windowRect(w).left, x) << "flags " << row.flags;
    }
}

// The clock has no sizing border: a size forced on it from outside, as a window
// manager answering a stale request does, gives way to the size of its face.
TEST_F(HorloTest, TakesBackTheSizeOfItsFace) {
    HWND w = start({{"Options", "Pos left", "250"}, {"Options", "Pos top", "250"}});
    ASSERT_TRUE(w);
    const SIZE face = ClientSize(w);
    // SWP_NOMOVE makes the two zeros count for nothing, so only the size is forced. The 300 by 200
    // is the whole window, while the face is compared by its client area.
    SetWindowPos(w, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(harness::waitUntil([&] { return ClientSize(w).cx == face.cx && ClientSize(w).cy == face.cy; }))
        << ClientSize(w).cx << " x " << ClientSize(w).cy;
    EXPECT_EQ(harness::windowRect(w).left, 250);

    // Against a holder that puts its own size back every time, the clock gives
    // up after a few tries a second instead of fighting it for ever.
    auto forced = [&] { return harness::windowRect(w).right - harness::windowRect(w).left == 300; };
    int fights = 0;
    const DWORD begun = GetTickCount();
    DWORD quietSince = begun;
    // Ends once the forced width has stood for 500 ms, or after 5 s in all. The unsigned
    // differences stay right even when the tick count wraps round to zero.
    while (GetTickCount() - quietSince < 500 && GetTickCount() - begun < 5000) {
        if (!forced()) {
            ++fights;
            SetWindowPos(w, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Every correction by the clock restarts the quiet period.
            quietSince = GetTickCount();
        }
        harness::pumpFor(5);
    }
    EXPECT_TRUE(forced()) << "still fighting after 5 s";
    // The first count is the test's own opening move, as the clock is at its face size by then. A
    // second one shows that the clock took its size back at least once, and the upper limit shows
    // that it stops soon.
    EXPECT_GE(fights, 2);
    EXPECT_LE(fights, 12);
}

TEST_F(HorloTest, PaintsARaisedGreyPlate) {
    HWND w = start({{"Options", "On top", "1"}});
    ASSERT_TRUE(w);
    // The colours are read from the screen, so nothing may cover the clock.
    harness::bringToFront(w);
    harness::pumpFor(300);
    const SIZE c = ClientSize(w);
    const COLORREF white = RGB(255, 255, 255), light = RGB(192, 192, 192), dark = RGB(128, 128, 128);
    // White runs two pixels deep along the top and left, dark grey along the bottom and right,
    // with light grey inside. In a client area 100 by 50, the top row is white up to x = 98 and
    // dark at 99, and the corners at 0, 49 and 99, 49 are light.
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {0, 0, white},
        {1, 1, white},
        {0, c.cy - 2, white},
        {c.cx - 2, 0, white},
        {c.cx - 1, 0, dark},
        {c.cx - 2, c.cy - 2, dark},
        {1, c.cy - 1, dark},
        {c.cx - 1, c.cy / 2, dark},
        {c.cx - 1, c.cy - 1, light},
        {0, c.cy - 1, light},
        {2, 2, light},
        {3, c.cy / 2, light},
    };
    WindowDC screen(nullptr);
    for (const Probe& p : probes) {
        const POINT at = harness::clientToScreen(w, p.x, p.y);
        EXPECT_EQ(GetPixel(screen, at.x, at.y), p.colour) << "at " << p.x << "," << p.y;
    }
}

// Checks that the dialog opens with the clock's current flags, that "Defaults" ticks "Always on
// top" and clears the rest, and that OK applies this to the running clock without moving it.
TEST_F(HorloTest, DefaultsThenOkMakesATopmostCaptionlessClock) {
    HWND w = start({{"Font", "Type red", "200"}, {"Options", "Pos left", "220"}, {"Options", "Pos top", "200"}});
    ASSERT_TRUE(w);
    HWND dialog = openOptionsByRightPress(w);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(Ticked(dialog, kOnTop));
    EXPECT_TRUE(Ticked(dialog, kShowCaption));
    EXPECT_FALSE(Ticked(dialog, kHeretic));
    EXPECT_FALSE(Ticked(dialog, kDefaults));
    char text[64] = "";
    GetDlgItemTextA(dialog, kText, text, sizeof text);
    // Only the beginning of the text is compared; what follows the version line may vary.
    EXPECT_EQ(std::string(text).rfind("Horlo 1.0\r\n", 0), 0u) << text;
    harness::screenshot("horlo_options", dialog);

    Press(dialog, kDefaults);
    EXPECT_TRUE(Ticked(dialog, kOnTop));
    EXPECT_FALSE(Ticked(dialog, kShowCaption));
    EXPECT_FALSE(Ticked(dialog, kHeretic));
    Press(dialog, kOk);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dialog); }));
    // "Defaults" sets a font height of -18, unlike the -24 of a clock started without settings.
    const SIZE text18 = TextSize(kMetricTemplate, -18, "Arial");
    // The clock takes the options once the dialog has ended.
    harness::waitUntil([&] { return !harness::hasCaption(w) && ClientSize(w).cx == text18.cx; });

    EXPECT_TRUE(harness::isTopmost(w));
    EXPECT_FALSE(harness::hasCaption(w));
    EXPECT_EQ(harness::windowText(w), "Horlo");
    EXPECT_EQ(ClientSize(w).cx, text18.cx) << "no extra 5 pixels after the dialog";
    EXPECT_EQ(ClientSize(w).cy, text18.cy + 10);
    // Time for a timer step, after which the resized clock must still be at its old place.
    harness::pumpFor(500);
    EXPECT_EQ(harness::windowRect(w).left, 220);
    EXPECT_EQ(harness::windowRect(w).top, 200);
    close(w);
    // "Defaults" leaves the colour alone, so the red of 200 from the start is saved again.
    expectSaved({
        {"On top", "1"},
        {"Show caption", "0"},
        {"Heretic mode", "0"},
        {"Type size", "-18"},
        {"Type face", "Arial"},
        {"Type red", "200"},
    });
}

// Caption and font change while the window is an icon, so restoring must not bring back the old
// size. The position has to survive as well.
TEST_F(HorloTest, OptionsTakenWhileMinimisedSizeTheRestoredClock) {
    HWND w = start({{"Options", "Pos left", "220"}, {"Options", "Pos top", "200"}});
    ASSERT_TRUE(w);
    ShowWindow(w, SW_MINIMIZE);
    ASSERT_TRUE(harness::waitUntil([&] { return IsIconic(w) != FALSE; }));
    PostMessageA(w, WM_SYSCOMMAND, 100, 0);  // "About Horlo..." from the minimised clock's menu
    HWND dialog = harness::waitDialog(clock_.pid(), "Horlo Options");
    ASSERT_TRUE(dialog);
    Press(dialog, kDefaults);
    Press(dialog, kOk);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dialog); }));
    ShowWindow(w, SW_RESTORE);
    // Client size and position mean nothing for the face until the window is really restored.
    ASSERT_TRUE(harness::waitUntil([&] { return !IsIconic(w); }));
    harness::pumpFor(200);
    EXPECT_FALSE(harness::hasCaption(w));
    const SIZE text18 = TextSize(kMetricTemplate, -18, "Arial");
    EXPECT_EQ(ClientSize(w).cx, text18.cx);
    EXPECT_EQ(ClientSize(w).cy, text18.cy + 10);
    EXPECT_EQ(harness::windowRect(w).left, 220);
    EXPECT_EQ(harness::windowRect(w).top, 200);
}

// The tick boxes count only when OK takes them, but "Defaults" changes the font at once. Leaving
// by Exit therefore saves the three old flags together with the new size of -18.
TEST_F(HorloTest, ExitClosesTheClockKeepingFormerFlagsButTheNewFont) {
    HWND w = start({{"Options", "Heretic mode", "1"}});
    ASSERT_TRUE(w);
    harness::bringToFront(w);
    PostMessageA(w, WM_SYSCOMMAND, 100, 0);  // "About Horlo..." in the system menu
    HWND dialog = harness::waitDialog(clock_.pid(), "Horlo Options");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(Ticked(dialog, kHeretic));
    Press(dialog, kDefaults);  // ticks "Always on top", unticks the others
    Press(dialog, kExit);
    EXPECT_TRUE(clock_.waitExit(5000)) << "Exit closes the clock";
    expectSaved({
        {"On top", "0"},
        {"Show caption", "1"},
        {"Heretic mode", "1"},
        {"Type size", "-18"},
    });
}

TEST_F(HorloTest, EscapeLeavesTheOptionsWithoutTakingTheBoxes) {
    HWND w = start();
    ASSERT_TRUE(w);
    HWND dialog = openOptionsByRightPress(w);
    ASSERT_TRUE(dialog);
    Press(dialog, kOnTop);
    Press(dialog, kHeretic);
    // IDCANCEL is the command a dialog receives when Escape is pressed.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dialog); }));
    harness::pumpFor(100);
    EXPECT_TRUE(clock_.running());
    // Both boxes were ticked before leaving, yet the clock is neither topmost nor in the other
    // mode.
    EXPECT_FALSE(harness::isTopmost(w));
    EXPECT_EQ(harness::windowText(w), "Horlo");
}

// Opening the font chooser clears the "Defaults" tick even if it is cancelled, while the other
// boxes, the colour and the font size stay as they are.
TEST_F(HorloTest, CancelledFontDialogOnlyUnticksDefaults) {
    HWND w = start({{"Font", "Type size", "-20"}, {"Font", "Type green", "120"}});
    ASSERT_TRUE(w);
    HWND dialog = openOptionsByRightPress(w);
    ASSERT_TRUE(dialog);
    Press(dialog, kDefaults);
    // The tick must be there first, or its absence after the chooser would prove nothing.
    ASSERT_TRUE(Ticked(dialog, kDefaults));
    Press(dialog, kFonts);
    HWND fonts = harness::waitDialog(clock_.pid(), "Font");
    ASSERT_TRUE(fonts);
    harness::screenshot("horlo_fonts", fonts);
    PostMessageA(fonts, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(fonts); }));
    harness::pumpFor(100);
    EXPECT_FALSE(Ticked(dialog, kDefaults));
    EXPECT_TRUE(Ticked(dialog, kOnTop)) << "the other boxes stay as they were";
    EXPECT_FALSE(Ticked(dialog, kShowCaption));
    Press(dialog, kExit);
    EXPECT_TRUE(clock_.waitExit(5000));
    EXPECT_EQ(saved("Type green"), "120") << "colour unchanged";
    EXPECT_EQ(saved("Type size"), "-18") << "the size Defaults set";
}

// After "Defaults" the chooser opens on Arial at -18 pixels, which is no whole point
// size at 96 dpi; an OK that changes nothing keeps the font exactly.
TEST_F(HorloTest, ConfirmedFontDialogOpensOnTheClockFontAndKeepsIt) {
    HWND w = start();
    ASSERT_TRUE(w);
    HWND dialog = openOptionsByRightPress(w);
    ASSERT_TRUE(dialog);
    // A height of 18 pixels is 18 * 72 / 96 = 13.5 points, so a font rebuilt from a rounded point
    // size would come back different.
    Press(dialog, kDefaults);
    Press(dialog, kFonts);
    HWND fonts = harness::waitDialog(clock_.pid(), "Font");
    ASSERT_TRUE(fonts);
    constexpr int kFaceBox = 0x470;  // the common font dialog's face list
    char face[LF_FACESIZE] = "";
    // The face box is filled while the chooser starts up, so it may be empty at first. If it stays
    // empty, the comparison with Arial fails.
    harness::waitUntil([&] { return GetDlgItemTextA(fonts, kFaceBox, face, sizeof face) > 0; });
    EXPECT_STREQ(face, "Arial");
    PostMessageA(fonts, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(fonts); }));
    harness::pumpFor(100);
    EXPECT_FALSE(Ticked(dialog, kDefaults));
    Press(dialog, kOk);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dialog); }));
    close(w);
    EXPECT_EQ(saved("Type face"), "Arial");
    EXPECT_EQ(saved("Type size"), "-18");
}

// Opens the table three times from the same Options dialog and closes it by a key, a left click
// and a right click. The dialog must outlive the table each time, as the next round presses its
// button again.
TEST_F(HorloTest, ConversionTableOpensAtItsSizeAndClosesOnKeyOrRelease) {
    HWND w = start();
    ASSERT_TRUE(w);
    HWND dialog = openOptionsByRightPress(w);
    ASSERT_TRUE(dialog);
    enum How { kKey, kLeft, kRight };
    for (How how : {kKey, kLeft, kRight}) {
        Press(dialog, kConversions);
        HWND table = harness::waitDialog(clock_.pid(), "Handy Conversion Table");
        ASSERT_TRUE(table);
        // The picture is 408 by 120 pixels with a margin of 4 on every side.
        EXPECT_EQ(ClientSize(table).cx, 408 + 8);
        EXPECT_EQ(ClientSize(table).cy, 120 + 8);
        // The owner must be the Options dialog, which keeps the table above it.
        EXPECT_EQ(GetWindow(table, GW_OWNER), dialog);
        harness::bringToFront(table);
        if (how == kKey) {
            harness::pumpFor(200);
            harness::screenshot("horlo_conversions", table);
            // The picture's outer grid lines at (4, 4) on the dialog's white, nothing outside.
            struct Probe {
                // The grid's outer lines lie at 4 and 411 across and at 4 and 123 down. The white
                // probes at 412 and 124 are the first pixels beyond them.
                int x, y;
                COLORREF colour;
            } probes[] = {
                {4, 4, RGB(0, 0, 0)},
                {4 + 407, 4 + 119, RGB(0, 0, 0)},
                {4 + 200, 4, RGB(0, 0, 0)},
                {4, 4 + 60, RGB(0, 0, 0)},
                {3, 3, RGB(255, 255, 255)},
                {2, 60, RGB(255, 255, 255)},
                {4 + 408, 60, RGB(255, 255, 255)},
                {200, 4 + 120, RGB(255, 255, 255)},
            };
            WindowDC screen(nullptr);
            for (const Probe& p : probes) {
                const POINT on = harness::clientToScreen(table, p.x, p.y);
                EXPECT_EQ(GetPixel(screen, on.x, on.y), p.colour) << "at " << p.x << "," << p.y;
            }
        }
        // A point well inside the picture, so the click is known to land on the table.
        const POINT at = harness::clientToScreen(table, 200, 60);
        if (how == kKey) harness::keyPress('A');
        if (how != kKey) harness::mouseClick(at.x, at.y, how == kLeft ? 0 : 1);
        EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(table); })) << "close by " << how;
    }
    EXPECT_TRUE(IsWindow(dialog));
    Press(dialog, kOk);
}

}  // namespace
