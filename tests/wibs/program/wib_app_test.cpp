// A running wib beside the host stand-in: start-up, the icon form, opening,
// the suite answers, selection by real mouse input, and browsing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "harness.h"
#include "suite.h"
#include "suite_facts.h"
#include "wib_fixture.h"
#include "win_guards.h"
// tlhelp32.h needs windows.h first.
#include <tlhelp32.h>

namespace {

using wibtest::clickHere;
using wibtest::HeldKeys;
using wibtest::kWibsClass;
using wibtest::lower;
using wibtest::upper;

// "left,top widthxheight" of a wanted frame, and of a window's frame on the screen.
std::string frame(int left, int top, int width, int height) {
    // Frames are compared as text so that a failed check prints both positions and sizes in full.
    return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" +
           std::to_string(height);
}
std::string frameOf(HWND w) {
    const RECT r = harness::windowRect(w);
    return frame(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The host runs for every test: a wib refuses to start without it.
class WibTest : public ::testing::Test {
protected:
    // The host must have its window before a wib starts, or the wib would show its "Sorry" box
    // instead. The ini is removed so that settings from an earlier test do not reach this one.
    void SetUp() override {
        ASSERT_TRUE(host_.start("kiv.exe"));
        ASSERT_TRUE(host_.waitWindow("kiv"));
        harness::iniRemove(kSuiteIni);
    }
    // Runs also when a test has stopped at a failed ASSERT, so no process is left to answer the
    // window searches of the next test.
    void TearDown() override {
        wib_.stop();
        host_.stop();
    }

    // Starts a wib and waits for its main window.
    HWND startWib(const std::string& args) {
        HWND w = wibtest::startWib(wib_, args);
        // An ASSERT cannot be used in a function that returns a value, so a failed start is
        // recorded here and the null handle goes back to the caller.
        EXPECT_TRUE(w) << args;
        return w;
    }
    void open(HWND w) { wibtest::openWib(w); }
    std::string status(HWND w) { return wibtest::status(w); }

    harness::Process host_;
    harness::Process wib_;
};

// Uses plain TEST because the fixture would start the host, whose absence is the point here.
TEST(WibStart, WithoutTheHostTheFirstWibSaysSorryAndEndsWithOne) {
    harness::Process wib;
    ASSERT_TRUE(wib.start("wibs.exe", "-x 100 -y 50 c:\\"));
    HWND box = harness::waitDialog(wib.pid(), "Sorry");
    ASSERT_TRUE(box);
    char text[128] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "You must be running kiv in order to run wibs!");
    // Checked while the box is still up: the refusal comes before the wib has made a main window.
    EXPECT_EQ(harness::findWindow(kWibsClass, wib.pid()), nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 0;
    ASSERT_TRUE(wib.waitExit(10000, &code));
    EXPECT_EQ(code, 1u);
}

TEST_F(WibTest, IconFormSitsAtItsPositionAndShowsTheDriveLetter) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    const RECT r = harness::windowRect(w);
    EXPECT_EQ(frameOf(w), frame(100, 50, 36, 24));
    EXPECT_EQ(harness::sendSuite(w, UMC_IS_ICONIC), 1);
    EXPECT_EQ(harness::sendSuite(w, UMC_APP_TYPE), APP_WIB);
    EXPECT_EQ(harness::sendSuite(w, UMC_PING), 1);

    // The letter is drawn in black on the gray face between the two grooves.
    harness::bringToFront(w);
    // Gives the form time to repaint as the active window before its pixels are read from the
    // screen.
    harness::pumpFor(300);
    HDC screen = GetDC(nullptr);
    // Counts black pixels in a 12 by 11 area in the middle of the form. More than 5 is enough to
    // prove that a letter is there without tying the test to the shape of a font.
    int dark = 0;
    for (int y = 7; y < 18; ++y)
        for (int x = 12; x < 24; ++x)
            if (GetPixel(screen, r.left + x, r.top + y) == RGB(0, 0, 0)) ++dark;
    const COLORREF face = GetPixel(screen, r.left + 2, r.top + 8);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(dark, 5);
    EXPECT_EQ(face, RGB(128, 128, 128));
    harness::screenshot("wibs_icon_form", w);

    // Active, the form looks pressed: dark edges at the top and left; inactive, raised.
    auto topEdge = [&] {
        // Takes a fresh screen DC at every call, since the last use polls this until the form has
        // repainted itself as inactive.
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, r.left + 10, r.top);
        ReleaseDC(nullptr, dc);
        return c;
    };
    EXPECT_EQ(topEdge(), RGB(0, 0, 0));
    harness::bringToFront(harness::findWindow("kiv", host_.pid()));
    EXPECT_TRUE(harness::waitUntil([&] { return topEdge() == RGB(192, 192, 192); }));

    open(w);
    EXPECT_EQ(harness::windowText(GetDlgItem(harness::child(w, "ButtonBar"), 109)), "c:\\");
    EXPECT_EQ(harness::windowText(w), "Wibs - C:\\");
}

// Whether a process has loaded a DLL of this name (any case).
bool hasModule(DWORD pid, const char* dll) {
    // A failed snapshot gives false, the same answer as a DLL that is not loaded. A test that
    // expects false should first ask for a DLL that is certainly there, as the lazy-loading test
    // does with user32.dll.
    HandleGuard snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
    if (!snapshot.valid()) return false;
    MODULEENTRY32 module{};
    // Module32First fails unless dwSize is filled in beforehand.
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot.get(), &module); more; more = Module32Next(snapshot.get(), &module))
        if (_stricmp(module.szModule, dll) == 0) return true;
    return false;
}

// The order matters: a loaded DLL may stay for the life of the process, so both absences are
// checked before the wib is opened and the colours are switched on. a.txt is there so that the
// listing has a file to ask about.
TEST_F(WibTest, ShellAndCommonDialogsLoadOnlyWhenFirstUsed) {
    const std::string dir = harness::scratchDir("wibs_lazy");
    harness::writeFile(dir + "\\a.txt", "a");
    HWND w = startWib("-x 100 -y 50 " + dir);
    ASSERT_TRUE(hasModule(wib_.pid(), "user32.dll"));  // the snapshot sees the wib's modules
    EXPECT_FALSE(hasModule(wib_.pid(), "shell32.dll"));
    EXPECT_FALSE(hasModule(wib_.pid(), "comdlg32.dll"));
    open(w);
    harness::sendSuite(w, UMC_SET_SHOW_COLOUR, 1);  // the colours ask the shell for a.txt's program
    EXPECT_TRUE(hasModule(wib_.pid(), "shell32.dll"));
    harness::sendSuite(w, UMC_SET_SHOW_COLOUR, 0);
}

TEST_F(WibTest, IconPositionAnswers) {
    HWND w = startWib("-x 108 -y 60 c:\\");
    // The answer packs x into the low 16 bits and y into the high 16, hence the mask and the
    // shift.
    const int32_t packed = harness::sendSuite(w, UMC_GET_ICON_POS);
    EXPECT_EQ(packed & 0xFFFF, 108);
    EXPECT_EQ((packed >> 16) & 0xFFFF, 60);
    struct Case {
        POINT p;
        int32_t expected;
    } cases[] = {{{108, 60}, 1}, {{108, 61}, 0}, {{109, 60}, 0}, {{0, 0}, 0}};
    // Matches the exact corner only: 108,61 and 109,60 lie inside the form and still get 0.
    for (const Case& c : cases)
        EXPECT_EQ(harness::sendSuite(w, UMC_IS_ICON_AT, SuitePackPoint(c.p)), c.expected) << c.p.x << "," << c.p.y;
    EXPECT_EQ(harness::sendSuite(w, UMC_GET_HILITE), -1);
    EXPECT_EQ(harness::sendSuite(w, 110), 0);  // not a code of the table
}

TEST_F(WibTest, OpeningShowsBarsPathListAndStatusLine) {
    // The two sizes add up to 1234, which the status line groups as "1 234". The two dirs it
    // counts are "sub" and the ".." entry.
    const std::string dir = harness::scratchDir("wibs_open");
    harness::writeFile(dir + "\\a.txt", std::string(1000, 'a'));
    harness::writeFile(dir + "\\b.dat", std::string(234, 'b'));
    CreateDirectoryA((dir + "\\sub").c_str(), nullptr);
    HWND w = startWib("-x 100 -y 50 " + dir);
    open(w);
    // The open window sits 72 to the right of the icon form, twice the form's width: 100 + 72 =
    // 172. Its size is the default, as no -r or -b was given.
    EXPECT_EQ(frameOf(w), frame(172, 50, 340, 440));
    HWND bar = harness::child(w, "ButtonBar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_TRUE(IsWindowVisible(harness::child(w, "FileList")));
    EXPECT_EQ(harness::windowText(GetDlgItem(bar, 109)), lower(dir));
    EXPECT_EQ(harness::windowText(GetDlgItem(bar, 108)), "*.*");
    const std::string line = status(w);
    // The free space differs from machine to machine, so the line is checked up to its opening
    // bracket, and its ending is looked for separately.
    EXPECT_EQ(line.rfind("2 dirs \x95 2 files [1 234 bytes] \x95 [", 0), 0u) << line;
    EXPECT_NE(line.find(" bytes free]"), std::string::npos) << line;
    EXPECT_EQ(harness::windowText(w), "Wibs - " + upper(dir));
    harness::pumpFor(300);
    harness::screenshot("wibs_open_columns", w);
}

// An open wib on a fixture of ".." and two directories (entries 0-2) and five
// files (entries 3-7) whose sizes 1, 2, 4, 8 and 16 tell from the byte count
// which of them are selected.
class OpenWibTest : public WibTest {
protected:
    void SetUp() override {
        WibTest::SetUp();
        dir_ = harness::scratchDir("wibs_list");
        CreateDirectoryA((dir_ + "\\d1").c_str(), nullptr);
        CreateDirectoryA((dir_ + "\\d2").c_str(), nullptr);
        const char* names[] = {"f1.a", "f2.b", "f3.c", "f4.d", "f5.e"};
        // The sizes are powers of two, so each set of files has its own sum: 29 bytes can only be
        // 1 + 4 + 8 + 16, entries 3, 5, 6 and 7.
        for (int i = 0; i < 5; ++i) harness::writeFile(dir_ + "\\" + names[i], std::string(size_t{1} << i, 'x'));
        w_ = startWib("-x 100 -y 50 " + dir_);
        open(w_);
        // Measured once the wib is open; the tests then take their mouse positions from cell()
        // instead of working out the layout themselves.
        rows_ = wibtest::findListRows(w_);
        ASSERT_TRUE(rows_.found());
        list_ = rows_.list;
        cellHeight_ = rows_.height;
    }

    POINT cell(int index) const { return rows_.cell(index); }

    // Pixels of one colour on the screen around the picture and name of an entry.
    int pixelsInCell(int index, COLORREF colour) const {
        // Reads the screen, not the window, so the wib must be in front and painted. The area
        // reaches from 10 left of the cell's point to 80 right of it, over one cell height.
        const POINT p = cell(index);
        HDC screen = GetDC(nullptr);
        int n = 0;
        for (int x = p.x - 10; x < p.x + 80; ++x)
            for (int y = p.y - cellHeight_ / 2; y < p.y + cellHeight_ / 2; ++y)
                if (GetPixel(screen, x, y) == colour) ++n;
        ReleaseDC(nullptr, screen);
        return n;
    }

    // Also drops the selection: the line goes from "Selected ..." back to the totals, which is
    // what the wait looks for. The 3 dirs are "..", d1 and d2.
    void refresh() {
        PostMessageA(w_, WM_COMMAND, 909, 0);
        ASSERT_TRUE(harness::waitUntil([&] { return status(w_).rfind("3 dirs \x95", 0) == 0; }));
    }

    bool waitStatus(const std::string& expected) {
        return harness::waitUntil([&] { return status(w_) == expected; }, 3000);
    }

    std::string dir_;
    HWND w_ = nullptr;
    wibtest::ListRows rows_;
    HWND list_ = nullptr;
    int cellHeight_ = 0;
};

// Each case starts from an empty selection and is judged by its byte sum. Traced for the walk
// down: entries 3 and 7 are selected, Shift on 5 starts at the anchor 7 and adds 6 and 5, giving 1
// + 16 + 8 + 4 = 29.
TEST_F(OpenWibTest, SelectionByMouse) {
    struct Click {
        int index;
        std::vector<WORD> keys;
        int button = 0;
        int pauseBefore = 0;  // ms; keeps two clicks on one cell from being a double-click
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        const char* expected;
    } cases[] = {
        {"plain click", {{3, {}}}, "Selected 0 dirs and 1 files [1 bytes]"},
        {"ctrl adds", {{3, {VK_CONTROL}}, {5, {VK_CONTROL}}}, "Selected 0 dirs and 2 files [5 bytes]"},
        {"a directory counts as a dir", {{1, {}}, {4, {VK_CONTROL}}}, "Selected 1 dirs and 1 files [2 bytes]"},
        {"shift walks down from the anchor",
         {{3, {VK_CONTROL}}, {7, {VK_CONTROL}}, {5, {VK_SHIFT}}},
         "Selected 0 dirs and 4 files [29 bytes]"},
        {"shift walks up to the click", {{3, {}}, {6, {VK_SHIFT}}}, "Selected 0 dirs and 4 files [15 bytes]"},
        {"middle button toggles even with shift",
         {{3, {VK_CONTROL}}, {6, {VK_SHIFT}, 2}},
         "Selected 0 dirs and 2 files [9 bytes]"},
        {"plain click on one of several clears all",
         {{3, {VK_CONTROL}}, {4, {VK_CONTROL}}, {3, {}}, {5, {VK_CONTROL}}},
         "Selected 0 dirs and 1 files [4 bytes]"},
        {"a click on .. changes nothing",
         {{3, {VK_CONTROL}}, {0, {}}, {4, {VK_CONTROL}}},
         "Selected 0 dirs and 2 files [3 bytes]"},
        {"plain click on the only selected deselects",
         {{3, {}}, {3, {}, 0, 600}, {4, {VK_CONTROL}}},
         "Selected 0 dirs and 1 files [2 bytes]"},
    };
    harness::bringToFront(w_);
    for (const Case& c : cases) {
        refresh();
        harness::pumpFor(550);  // the last click of the case before is no half of a double-click
        for (const Click& k : c.clicks) {
            if (k.pauseBefore) harness::pumpFor(k.pauseBefore);
            const POINT p = cell(k.index);
            harness::mouseMove(p.x, p.y);
            // The keys stay down until the end of the loop body, so the wib still sees them held
            // while it handles the click during the wait below.
            HeldKeys held(k.keys);
            clickHere(k.button);
            harness::pumpFor(60);
        }
        EXPECT_TRUE(waitStatus(c.expected)) << c.name << ": " << status(w_);
    }
    harness::screenshot("wibs_selection", w_);
}

TEST_F(OpenWibTest, DoubleClickEntersDirectoriesAndTheParent) {
    harness::bringToFront(w_);
    POINT p = cell(1);
    harness::mouseDoubleClick(p.x, p.y);
    const std::string inside = upper(dir_) + "\\D1";
    ASSERT_TRUE(harness::waitUntil([&] { return harness::windowText(w_) == "Wibs - " + inside; }))
        << harness::windowText(w_);
    EXPECT_EQ(harness::windowText(GetDlgItem(harness::child(w_, "ButtonBar"), 109)), lower(inside));
    // The one dir of the empty d1 is its "..", which is also the entry 0 that leads back.
    EXPECT_EQ(status(w_).rfind("1 dirs \x95 0 files [0 bytes]", 0), 0u) << status(w_);
    // Long enough for the next press not to be joined to the double-click before it.
    harness::pumpFor(550);
    p = cell(0);
    harness::mouseDoubleClick(p.x, p.y);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(w_) == "Wibs - " + upper(dir_); }))
        << harness::windowText(w_);
}

TEST_F(OpenWibTest, TheClickAfterADoubleClickCountsWhereverItsReleaseLanded) {
    // Inside d2 the double-click's last release falls below the last entry.
    harness::writeFile(dir_ + "\\d2\\y.a", "1234567");
    harness::bringToFront(w_);
    // d2 will list just ".." and y.a, so once the wib has entered it the same point, entry 2, lies
    // below the last entry. The release of the second click lands there.
    const POINT p = cell(2);
    harness::mouseDoubleClick(p.x, p.y);
    ASSERT_TRUE(harness::waitUntil([&] { return harness::windowText(w_) == "Wibs - " + upper(dir_) + "\\D2"; }));
    harness::pumpFor(550);
    // Entry 1 is now y.a, whose 7 bytes prove that this single click selected it.
    const POINT file = cell(1);
    harness::mouseClick(file.x, file.y);
    EXPECT_TRUE(waitStatus("Selected 0 dirs and 1 files [7 bytes]")) << status(w_);
}

TEST_F(OpenWibTest, ColoursTellDirectoriesProgramsAndReadOnlyFiles) {
    // Sorted by extension, g.exe follows f5.e and becomes entry 8, while entry 3 is f1.a with its
    // new read-only attribute. Both show up when the first case refreshes the listing.
    harness::writeFile(dir_ + "\\g.exe", "MZ");
    SetFileAttributesA((dir_ + "\\f1.a").c_str(), FILE_ATTRIBUTE_READONLY);
    harness::bringToFront(w_);
    auto pixelsOf = [&](int index, COLORREF colour) { return pixelsInCell(index, colour); };
    const COLORREF navy = RGB(0, 0, 128), black = RGB(0, 0, 0), green = RGB(0, 128, 0), maroon = RGB(128, 0, 0);
    struct Case {
        int showColour;
        int index;
        COLORREF shown, notShown;
    } cases[] = {
        {0, 1, navy, black},  // a directory is always navy
        {0, 3, black, maroon}, {0, 8, black, green}, {1, 1, navy, black},
        {1, 3, maroon, black}, {1, 8, green, black}, {1, 4, black, maroon},
    };
    for (const Case& c : cases) {
        harness::sendSuite(w_, UMC_SET_SHOW_COLOUR, c.showColour);  // refreshes the listing
        harness::pumpFor(200);
        // A few pixels of the wanted colour are enough, but not one of the other may appear, so a
        // name drawn partly in the wrong colour fails too.
        EXPECT_GT(pixelsOf(c.index, c.shown), 3) << c.showColour << " entry " << c.index;
        EXPECT_EQ(pixelsOf(c.index, c.notShown), 0) << c.showColour << " entry " << c.index;
    }
    // Windows refuses to delete a read-only file, which would get in the way of clearing the
    // directory.
    SetFileAttributesA((dir_ + "\\f1.a").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// An extension that opens with a program while the object lives.
class Association {
public:
    // Links the extension to a class by the key's default value, then gives that class an open
    // command. The extension must be one that nothing else uses, because the destructor deletes
    // its whole key.
    explicit Association(const std::string& extension) : extension_(extension) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, extension_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS) {
            // 13 is the 12 characters of the name plus the terminator, which a REG_SZ value has to
            // include.
            RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("wibstestfile"), 13);
            RegCloseKey(key);
        }
        const char command[] = "notepad.exe %1";
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, "wibstestfile\\shell\\open\\command", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command), sizeof command);
            RegCloseKey(key);
        }
    }
    // The class key has subkeys, which a plain RegDeleteKeyA would refuse to delete; the tree call
    // takes them along.
    ~Association() {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "wibstestfile");
        RegDeleteTreeA(HKEY_CLASSES_ROOT, extension_.c_str());
    }
    // A copy would remove the registry keys when it ended, while the first object still relied on
    // them.
    Association(const Association&) = delete;
    Association& operator=(const Association&) = delete;

private:
    std::string extension_;
};

// The colours are worked out once per listing and kept with it: both files of an
// extension get the answer of one lookup, and a rescan asks again.
TEST_F(OpenWibTest, ColoursOfOneExtensionFollowItsAssociationAtTheNextRescan) {
    harness::writeFile(dir_ + "\\p1.wibq", "x");  // entries 8 and 9 in extension order
    harness::writeFile(dir_ + "\\p2.wibq", "x");
    harness::sendSuite(w_, UMC_SET_SHOW_COLOUR, 1);  // colours on, and a rescan
    const COLORREF black = RGB(0, 0, 0), green = RGB(0, 128, 0);
    // Checks both files of the extension, so one answer has to reach entry 8 and entry 9 alike.
    auto expectColour = [&](COLORREF shown, COLORREF notShown, const char* when) {
        harness::bringToFront(w_);
        harness::pumpFor(200);
        for (int index : {8, 9}) {
            EXPECT_GT(pixelsInCell(index, shown), 3) << when << ": entry " << index;
            EXPECT_EQ(pixelsInCell(index, notShown), 0) << when << ": entry " << index;
        }
    };
    expectColour(black, green, "no program");
    {
        // The block ends the association before the last rescan. In between, the painted colour
        // must stay black until UMC_RELIST asks again, which shows that painting uses the stored
        // answer.
        Association program(".wibq");
        InvalidateRect(rows_.list, nullptr, FALSE);  // a paint alone asks nothing
        expectColour(black, green, "associated, painted, not yet rescanned");
        harness::sendSuite(w_, UMC_RELIST, 1);
        expectColour(green, black, "associated and rescanned");
    }
    harness::sendSuite(w_, UMC_RELIST, 1);
    expectColour(black, green, "association gone and rescanned");
    harness::sendSuite(w_, UMC_SET_SHOW_COLOUR, 0);
}

TEST_F(OpenWibTest, DoubleClickOnAFileWithoutAProgramSaysSo) {
    harness::writeFile(dir_ + "\\g.zzq", "x");  // an extension nothing opens
    // The file was made after the wib had listed the directory, so it needs a rescan before it can
    // be entry 8.
    harness::sendSuite(w_, UMC_RELIST, 1);
    harness::bringToFront(w_);
    const POINT p = cell(8);
    harness::mouseDoubleClick(p.x, p.y);
    HWND box = harness::waitDialog(wib_.pid(), "Error");
    ASSERT_TRUE(box);
    char text[128] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "No association for g.zzq");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(box); }));

    // A name that makes the full path too long for a path buffer is refused, never cut.
    const std::string longName = std::string(240, 'l') + ".q";
    const std::string longPath = "\\\\?\\" + dir_ + "\\" + longName;
    const std::wstring wide(longPath.begin(), longPath.end());  // past MAX_PATH only the wide calls go
    {
        // The block closes the file before the wib rescans and tries to open it.
        HandleGuard f(
            CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(f.valid()) << GetLastError();
    }
    // 259 characters plus the terminator fill a buffer of MAX_PATH; the test means something only
    // if the path is longer than that.
    ASSERT_GT(dir_.size() + 1 + longName.size(), 259u);
    harness::sendSuite(w_, UMC_RELIST, 1);
    harness::pumpFor(550);
    const POINT q = cell(8);  // ".q" sorts before ".zzq"
    harness::mouseDoubleClick(q.x, q.y);
    // 206 is the Windows error for a name or path that is too long. The refusal is reported in the
    // status line, without the message box of the case above.
    EXPECT_TRUE(harness::waitUntil([&] {
        const std::string line = status(w_);
        return line.rfind("Could not set drive - ", 0) == 0 && line.find("(206)") != std::string::npos;
    })) << status(w_);
    EXPECT_EQ(harness::findDialog(wib_.pid(), "Error"), nullptr);
    DeleteFileW(wide.c_str());
}

TEST_F(OpenWibTest, PathBoxAndFilterBoxTakeTypedText) {
    HWND bar = harness::child(w_, "ButtonBar");
    HWND path = GetDlgItem(bar, 109), filter = GetDlgItem(bar, 108);
    harness::bringToFront(w_);
    // Waits for the focus before typing, as keys sent too early would go to another window.
    // Selecting the whole text first makes the typed text replace the old one.
    auto typeInto = [&](HWND edit, const std::string& text) {
        RECT r = harness::windowRect(edit);
        harness::mouseClick(r.left + 5, r.top + 5);
        ASSERT_TRUE(harness::waitUntil([&] { return wibtest::focusOf(edit) == edit; })) << "the box has the focus";
        SendMessageA(edit, EM_SETSEL, 0, -1);
        harness::typeText(text);
        const POINT away = cell(7);
        harness::mouseClick(away.x, away.y);  // leaving the box takes its text
    };

    typeInto(filter, "*.c  more");
    // The filter is cut at its first blank, giving "*.c", which matches f3.c with its 4 bytes.
    // Directories are not filtered, so the count of dirs stays at 3.
    EXPECT_TRUE(harness::waitUntil([&] { return status(w_).rfind("3 dirs \x95 1 files [4 bytes]", 0) == 0; }))
        << status(w_);
    EXPECT_EQ(harness::windowText(filter), "*.c");
    // A pattern longer than the filter holds is refused, not cut: the box shows the filter in use.
    harness::pumpFor(550);
    // Set directly instead of typed, then the box is entered and left by mouse so that the wib
    // takes the text over as usual.
    SendMessageA(filter, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("*.abcdefghijklmnop"));
    const RECT f = harness::windowRect(filter);
    harness::mouseClick(f.left + 5, f.top + 5);
    const POINT off = cell(7);
    harness::mouseClick(off.x, off.y);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(filter) == "*.c"; }))
        << harness::windowText(filter);
    EXPECT_EQ(status(w_).rfind("3 dirs \x95 1 files [4 bytes]", 0), 0u) << status(w_);

    harness::pumpFor(550);
    typeInto(path, lower(dir_) + "\\d2");
    EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(w_) == "Wibs - " + upper(dir_) + "\\D2"; }))
        << harness::windowText(w_);

    // A directory that is not there is reported; the wib stays where it was.
    harness::pumpFor(550);
    // The box and the caption must both go back to the directory still shown, d2, and not keep the
    // rejected text.
    typeInto(path, lower(dir_) + "\\nothere");
    EXPECT_TRUE(harness::waitUntil([&] { return status(w_).rfind("Could not set drive - ", 0) == 0; })) << status(w_);
    EXPECT_EQ(harness::windowText(w_), "Wibs - " + upper(dir_) + "\\D2");
    EXPECT_EQ(harness::windowText(path), lower(dir_) + "\\d2");

    // A path longer than a path buffer is refused, never cut.
    harness::pumpFor(550);
    // WM_SETTEXT is not held back by an edit control's limit on typed text, so the overlong path
    // really reaches the wib.
    SendMessageA(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>((dir_ + "\\" + std::string(300, 'a')).c_str()));
    RECT r = harness::windowRect(path);
    harness::mouseClick(r.left + 5, r.top + 5);
    const POINT away = cell(7);
    harness::mouseClick(away.x, away.y);
    EXPECT_TRUE(harness::waitUntil([&] {
        const std::string line = status(w_);
        return line.rfind("Could not set drive - ", 0) == 0 && line.find("(206)") != std::string::npos;
    })) << status(w_);
    EXPECT_EQ(harness::windowText(w_), "Wibs - " + upper(dir_) + "\\D2");
}

// With a directory highlighted the answer is that directory, otherwise the wib's own. The cases
// run in order, so moving from d1 to a file also shows that the old highlight is removed.
TEST_F(OpenWibTest, DropDirectoryFollowsTheHighlight) {
    int32_t result = 0;
    EXPECT_EQ(harness::sendSuiteBlock(w_, UMC_GET_DROP_DIR, 260, "", &result), upper(dir_));
    EXPECT_NE(result, 0);
    EXPECT_EQ(harness::sendSuite(w_, UMC_GET_DROP_DIR, 0), 0);  // no block: nothing

    struct Case {
        int index;
        int hilite;
        std::string answer;
    } cases[] = {
        {2, 2, upper(dir_) + "\\d2"},
        {1, 1, upper(dir_) + "\\d1"},
        {4, -1, upper(dir_)},  // over a file: no highlight
        {2, 2, upper(dir_) + "\\d2"},
    };
    for (const Case& c : cases) {
        harness::sendSuite(w_, UMC_HILITE_AT, SuitePackPoint(cell(c.index)));
        EXPECT_EQ(harness::sendSuite(w_, UMC_GET_HILITE), c.hilite) << c.index;
        EXPECT_EQ(harness::sendSuiteBlock(w_, UMC_GET_DROP_DIR, 260), c.answer) << c.index;
    }
    harness::sendSuite(w_, UMC_CLEAR_HILITE);
    EXPECT_EQ(harness::sendSuite(w_, UMC_GET_HILITE), -1);
    EXPECT_EQ(harness::sendSuiteBlock(w_, UMC_GET_DROP_DIR, 260), upper(dir_));
    // A block too small for the path gets no cut path.
    EXPECT_EQ(harness::sendSuiteBlock(w_, UMC_GET_DROP_DIR, 8, "", &result), "");
    EXPECT_EQ(result, 0);
}

TEST_F(OpenWibTest, RelistReadsTheDirectoryAgainOnlyWhenAsked) {
    EXPECT_EQ(harness::sendSuite(w_, UMC_IS_ICONIC), 0);
    // 32 bytes continue the powers of two: the old sum 31 stays as long as the listing is not read
    // again, and becomes 63 afterwards.
    harness::writeFile(dir_ + "\\new.txt", "12345678901234567890123456789012");
    harness::sendSuite(w_, UMC_RELIST, 0);
    EXPECT_EQ(status(w_).rfind("3 dirs \x95 5 files [31 bytes]", 0), 0u) << status(w_);
    harness::sendSuite(w_, UMC_RELIST, 1);
    EXPECT_EQ(status(w_).rfind("3 dirs \x95 6 files [63 bytes]", 0), 0u) << status(w_);
}

// Top-left corner of the pixels of one colour in a screen rectangle; (-1, -1) when none.
POINT firstPixel(RECT r, COLORREF colour) {
    // x and y are found separately: y is the first row with the colour, x the leftmost column over
    // all rows. The corner itself may therefore have another colour.
    POINT found{-1, -1};
    HDC screen = GetDC(nullptr);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(screen, x, y) == colour) {
                if (found.y == -1) found.y = y;
                if (found.x == -1 || x < found.x) found.x = x;
            }
    ReleaseDC(nullptr, screen);
    return found;
}

TEST_F(OpenWibTest, LongPressOpensTheRenameBoxAndLeavingItRenames) {
    harness::bringToFront(w_);
    // Entry 4 is f2.b, the name the box has to offer.
    const POINT p = cell(4);
    harness::pumpFor(200);
    // The box's red name takes the place of the black one, pixel for pixel.
    const POINT name =
        firstPixel(RECT{p.x - 10, p.y - cellHeight_ / 2, p.x + 100, p.y + cellHeight_ / 2}, RGB(0, 0, 0));
    ASSERT_NE(name.x, -1);
    // The button is held for a second without moving, which makes it a long press and not a click
    // or a drag.
    harness::mouseDown(p.x, p.y);
    harness::pumpFor(1000);
    harness::mouseUp(p.x, p.y);
    HWND edit = GetDlgItem(w_, 103);
    ASSERT_TRUE(harness::waitUntil([&] { return IsWindowVisible(edit) != FALSE; }));
    EXPECT_EQ(harness::windowText(edit), "f2.b");
    ASSERT_TRUE(harness::waitUntil([&] { return wibtest::focusOf(edit) == edit; })) << "typing goes to the box";
    harness::pumpFor(100);
    harness::screenshot("wibs_rename_box", w_);
    // Searched a full cell height up and down, so a box that is out of place is still found and
    // reported by its distance. If no red is found, the -1 fails the checks below.
    const POINT red = firstPixel(RECT{p.x - 10, p.y - cellHeight_, p.x + 100, p.y + cellHeight_}, RGB(255, 0, 0));
    EXPECT_LE(std::abs(red.x - name.x), 1) << red.x << " against " << name.x;
    EXPECT_LE(std::abs(red.y - name.y), 1) << red.y << " against " << name.y;
    SendMessageA(edit, EM_SETSEL, 0, -1);
    harness::typeText("renamed.b");
    const POINT away = cell(6);
    // The click on another entry takes the focus from the box, and that is what carries out the
    // rename.
    harness::mouseClick(away.x, away.y);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::fileExists(dir_ + "\\renamed.b"); }));
    EXPECT_FALSE(harness::fileExists(dir_ + "\\f2.b"));
}

TEST_F(WibTest, DescribeRecordRestartsTheWibWhereItWas) {
    const std::string dir = harness::scratchDir("wibs_describe");
    // -r and -b are a width and a height, not a right and bottom edge: the open frame is 400 by
    // 300 at 300,200.
    HWND w = startWib("-x 108 -y 60 -l 300 -t 200 -r 400 -b 300 -s 2 " + dir);
    RestartRecordBlock record;
    ASSERT_TRUE(record);
    EXPECT_EQ(harness::sendSuite(w, UMC_DESCRIBE, record.token()), 0);
    const std::string args = record.arguments();
    // The wib has not been opened yet, so the record must return the open frame it was given, not
    // the 36 by 24 of its icon form.
    EXPECT_EQ(args, "-x 108 -y 60 -l 300 -t 200 -r 400 -b 300 -s 2 " + upper(dir));
    EXPECT_EQ(lower(record.program()).substr(record.program().size() - 8), "wibs.exe");
    EXPECT_EQ(record.third(), "");
    EXPECT_EQ(record.head().left, 108);
    EXPECT_EQ(record.head().top, 60);
    EXPECT_EQ(harness::sendSuite(w, UMC_DESCRIBE, 0), 0);  // no record: nothing

    // The first wib ends before the second starts from the recorded arguments. Opening that one
    // proves that the record is complete: form, frame and directory all come back.
    wib_.stop();
    w = startWib(args);
    EXPECT_EQ(frameOf(w), frame(108, 60, 36, 24));
    open(w);
    EXPECT_EQ(frameOf(w), frame(300, 200, 400, 300));
    EXPECT_EQ(harness::windowText(w), "Wibs - " + upper(dir));
}

TEST_F(WibTest, WithoutAPositionTheWibFollowsTheCursorUntilReleased) {
    // The cursor is placed before the start and moved again after it, so the position checked
    // first can only come from following.
    harness::mouseMove(400, 300);
    HWND w = startWib("");
    harness::mouseMove(437, 301);
    // The corner is rounded down to a grid: 437,301 gives 432,300 and 473,330 gives 468,324.
    ASSERT_TRUE(harness::waitUntil([&] {
        return harness::windowRect(w).left == 432 && harness::windowRect(w).top == 300;
    })) << harness::windowRect(w).left
        << "," << harness::windowRect(w).top;
    // It keeps following while another program holds the foreground.
    harness::bringToFront(harness::findWindow("kiv", host_.pid()));
    harness::mouseMove(473, 330);
    ASSERT_TRUE(harness::waitUntil([&] {
        return harness::windowRect(w).left == 468 && harness::windowRect(w).top == 324;
    })) << harness::windowRect(w).left
        << "," << harness::windowRect(w).top;
    harness::mouseMove(437, 301);
    ASSERT_TRUE(harness::waitUntil([&] {
        return harness::windowRect(w).left == 432 && harness::windowRect(w).top == 300;
    })) << harness::windowRect(w).left
        << "," << harness::windowRect(w).top;
    // The click releases the form, and the icon position is fixed from then on at the last grid
    // corner.
    harness::mouseClick(437, 301);
    harness::mouseMove(600, 500);  // released: no longer following
    // Time in which a form that still followed the cursor would move away; a check made at once
    // could pass by being too early.
    harness::pumpFor(200);
    EXPECT_EQ(harness::windowRect(w).left, 432);
    const int32_t packed = harness::sendSuite(w, UMC_GET_ICON_POS);
    EXPECT_EQ(packed & 0xFFFF, 432);
    EXPECT_EQ((packed >> 16) & 0xFFFF, 300);
    open(w);
    // 504 is the released position 432 plus the usual 72.
    EXPECT_EQ(frameOf(w), frame(504, 300, 340, 440));
    EXPECT_EQ(harness::windowText(w), "Wibs - C:\\");
}

TEST_F(WibTest, ColumnModeScrollsSidewaysAndDetailModeDownwards) {
    const std::string dir = harness::scratchDir("wibs_many");
    // 120 files are more than the window can show in either mode, so each mode needs its scroll
    // bar.
    for (int i = 0; i < 120; ++i) harness::writeFile(dir + "\\file" + std::to_string(i) + ".txt", std::string(i, 'x'));
    HWND w = startWib("-x 100 -y 50 -r 640 " + dir);
    open(w);
    HWND list = harness::child(w, "FileList");
    harness::pumpFor(300);
    // A bar whose range is empty is hidden, and its style bit goes with it.
    auto shows = [&](LONG_PTR bar) { return (GetWindowLongPtrA(list, GWL_STYLE) & bar) != 0; };
    EXPECT_TRUE(shows(WS_HSCROLL));
    EXPECT_FALSE(shows(WS_VSCROLL));
    harness::screenshot("wibs_many_columns", w);
    // After these four commands the list shows detail columns and scrolls by rows, so the two bars
    // change places. SendMessageA returns when a command is done, so the styles can be read at
    // once.
    for (int command : {952, 953, 950, 951}) SendMessageA(w, WM_COMMAND, command, 0);
    EXPECT_FALSE(shows(WS_HSCROLL));
    EXPECT_TRUE(shows(WS_VSCROLL));
    harness::pumpFor(200);
    harness::screenshot("wibs_detail", w);
}

// The wib's own hit test (104, 105) tells which entry a point shows; with directories
// only, every visible cell answers with its entry index.
TEST_F(WibTest, ScrollingMovesByColumnsOrByAPageOfRowsLessOne) {
    const std::string dir = harness::scratchDir("wibs_scroll");
    // Numbering from 100 gives all names three digits, so their sorted order is also their numeric
    // order: d100 to d159 are entries 1 to 60 after "..".
    for (int i = 0; i < 60; ++i) CreateDirectoryA((dir + "\\d" + std::to_string(100 + i)).c_str(), nullptr);
    HWND w = startWib("-x 100 -y 50 " + dir);
    open(w);
    HWND list = harness::child(w, "FileList");
    RECT client{};
    GetClientRect(list, &client);
    // Puts the drop highlight at a point and asks which entry got it; -1 means there is no entry
    // there. Unlike a click, this leaves the selection alone.
    auto entryAt = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(list, &p);
        harness::sendSuite(w, UMC_HILITE_AT, SuitePackPoint(p));
        return static_cast<int>(harness::sendSuite(w, UMC_GET_HILITE));
    };
    auto scroll = [&](UINT message, int code) { SendMessageA(list, message, MAKEWPARAM(code, 0), 0); };

    // Column mode: the entry at the top of the second column is the row count.
    ASSERT_EQ(entryAt(8, 8), 0);
    int rows = 0;
    // Walks right along the first row until an entry other than 0 answers. The maximum turns the
    // -1 of a gap into 0, so the search goes on across it.
    for (int x = 8; x < client.right && rows == 0; ++x) rows = std::max(entryAt(x, 8), 0);
    ASSERT_GT(rows, 1);
    // Each step starts where the one before ended: a page and then a line each move on by one
    // column here. The vertical message must change nothing in this mode, and a line up at the
    // start stays at 0.
    const struct {
        UINT message;
        int code;
        int first;  // entry in the top-left cell afterwards
    } columnSteps[] = {
        {WM_HSCROLL, SB_PAGEDOWN, rows}, {WM_HSCROLL, SB_LINEDOWN, 2 * rows}, {WM_VSCROLL, SB_LINEDOWN, 2 * rows},
        {WM_HSCROLL, SB_PAGEUP, rows},   {WM_HSCROLL, SB_LINEUP, 0},          {WM_HSCROLL, SB_LINEUP, 0},
    };
    for (const auto& s : columnSteps) {
        scroll(s.message, s.code);
        EXPECT_EQ(entryAt(8, 8), s.first) << "message " << s.message << " code " << s.code;
    }

    // Detail mode: one column; the last row that answers gives the rows shown.
    SendMessageA(w, WM_COMMAND, 952, 0);
    ASSERT_EQ(entryAt(8, 8), 0);
    int shown = 0;
    // The bottom row that answers counts as shown, so with entries 0 to 19 answering `shown` is
    // 20.
    for (int y = 8; y < client.bottom; ++y) shown = std::max(shown, entryAt(8, y) + 1);
    ASSERT_GT(shown, 2);
    // A page moves by shown - 1, keeping one row in view. With 20 rows: page down 19, a horizontal
    // message still 19, line up 18, page up stops at 0 instead of -1, line down 1.
    const struct {
        UINT message;
        int code;
        int first;
    } rowSteps[] = {
        {WM_VSCROLL, SB_PAGEDOWN, shown - 1}, {WM_HSCROLL, SB_PAGEDOWN, shown - 1}, {WM_VSCROLL, SB_LINEUP, shown - 2},
        {WM_VSCROLL, SB_PAGEUP, 0},           {WM_VSCROLL, SB_LINEDOWN, 1},
    };
    for (const auto& s : rowSteps) {
        scroll(s.message, s.code);
        EXPECT_EQ(entryAt(8, 8), s.first) << "message " << s.message << " code " << s.code;
    }
    // The probing left a highlight behind, which is taken off again.
    harness::sendSuite(w, UMC_CLEAR_HILITE);
}

// The list's client area as the screen shows it.
std::vector<COLORREF> listPixels(HWND list) {
    // Copies the whole area in one BitBlt and reads the copy; a GetPixel on the screen for each
    // point would be slow, and the picture could change in between.
    const RECT c = harness::clientRect(list);
    const POINT origin = harness::clientToScreen(list, 0, 0);
    harness::Canvas canvas(c.right, c.bottom);
    {
        WindowDC screen(nullptr);
        BitBlt(canvas.dc(), 0, 0, c.right, c.bottom, screen, origin.x, origin.y, SRCCOPY);
    }
    // GDI may still hold the copy back in its batch; the flush makes sure it has been carried out
    // before the canvas is read.
    GdiFlush();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < c.bottom; ++y)
        for (int x = 0; x < c.right; ++x) pixels.push_back(canvas.at(x, y));
    return pixels;
}

// A scroll step moves what stays in view and paints only what comes into view:
// the list must look exactly as a paint of the whole list draws it.
TEST_F(WibTest, AScrollStepShowsWhatAFullPaintDraws) {
    const std::string dir = harness::scratchDir("wibs_scroll_paint");
    for (const char* d : {"d1", "d2", "d3"}) CreateDirectoryA((dir + "\\" + d).c_str(), nullptr);
    const char* ext[] = {"txt", "exe", "doc"};
    for (int i = 0; i < 150; ++i) {
        char name[48];
        // Every fifth name is long and the rest are short, so a scroll uncovers names of very
        // different widths. The three extensions bring in different colours.
        snprintf(name, sizeof name, i % 5 ? "f%d.%s" : "a_rather_long_name_%d.%s", i, ext[i % 3]);
        harness::writeFile(dir + "\\" + name, "x");
    }
    HWND w = startWib("-x 100 -y 50 -r 640 " + dir);
    open(w);
    harness::sendSuite(w, UMC_SET_SHOW_COLOUR, 1);
    HWND list = harness::child(w, "FileList");
    struct Step {
        UINT message;
        int code;
    };
    auto selectSome = [&] {
        // Measured at each call, because the detail mode used later places the entries
        // differently.
        const wibtest::ListRows rows = wibtest::findListRows(w);
        ASSERT_TRUE(rows.found());
        harness::bringToFront(w);
        // Entries 0 to 3 are ".." and the three directories, so 2 to 5 hold two directories and
        // two files. Selected entries belong to the picture a scroll has to reproduce.
        const POINT from = rows.cell(2), to = rows.cell(5);
        harness::mouseClick(from.x, from.y);
        harness::pumpFor(60);
        harness::mouseMove(to.x, to.y);
        {
            // The inner block releases Shift right after the click, before the wait below.
            HeldKeys shift({VK_SHIFT});
            clickHere(0);
        }
        ASSERT_TRUE(harness::waitUntil([&] { return status(w).rfind("Selected 2 dirs and 2 files", 0) == 0; }))
            << status(w);
    };
    auto check = [&](const char* mode, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SendMessageA(list, s.message, MAKEWPARAM(s.code, 0), 0);
            // The pixels come from the screen, so a window lying over the list would be compared
            // as part of it.
            harness::bringToFront(w);
            harness::pumpFor(150);
            const std::vector<COLORREF> scrolled = listPixels(list);
            // The first picture must be taken before this line: from here on the whole list is
            // drawn again, and traces of a faulty scroll would be gone.
            InvalidateRect(list, nullptr, FALSE);
            harness::pumpFor(250);
            const std::vector<COLORREF> painted = listPixels(list);
            ASSERT_EQ(scrolled.size(), painted.size());
            size_t differ = 0;
            // Counts the differing pixels, so a failure tells a small leftover from a list that is
            // wholly out of place.
            for (size_t i = 0; i < scrolled.size(); ++i) differ += scrolled[i] != painted[i];
            EXPECT_EQ(differ, 0u) << mode << ": message " << s.message << " code " << s.code;
        }
    };
    selectSome();
    check("columns", {{WM_HSCROLL, SB_LINEDOWN}, {WM_HSCROLL, SB_PAGEDOWN}, {WM_HSCROLL, SB_LINEUP},
                      {WM_HSCROLL, SB_PAGEUP}});
    SendMessageA(w, WM_COMMAND, 952, 0);  // a detail column: one column that scrolls by rows
    selectSome();
    check("details", {{WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_PAGEDOWN},
                      {WM_VSCROLL, SB_LINEUP}, {WM_VSCROLL, SB_PAGEUP}});
    harness::screenshot("wibs_scrolled_details", w);
    harness::sendSuite(w, UMC_SET_SHOW_COLOUR, 0);
}

// The first wib must already be running when the host stops: it is its presence that lets the
// second start without the check.
TEST_F(WibTest, OnlyTheFirstWibChecksForTheHost) {
    HWND first = startWib("-x 18 -y 12 c:\\");
    ASSERT_TRUE(first);
    host_.stop();
    harness::Process second;
    ASSERT_TRUE(second.start("wibs.exe", "-x 54 -y 12 c:\\"));
    HWND w = second.waitWindow(kWibsClass);
    ASSERT_TRUE(w);
    EXPECT_EQ(harness::sendSuite(w, UMC_GET_ICON_POS) & 0xFFFF, 54);
    EXPECT_EQ(harness::findDialog(second.pid(), "Sorry"), nullptr);
    // This process belongs to the test and not to the fixture, whose TearDown stops just wib_ and
    // host_.
    second.stop();
}

TEST_F(WibTest, IconFormDragsOnTheGridAndADoubleClickOpensIt) {
    HWND w = startWib("-x 108 -y 60 c:\\");
    harness::bringToFront(w);
    // The drag keeps the grabbed point: the cursor at 167,85 minus 10,10 gives the corner 157,75,
    // and that is then rounded down to the grid.
    harness::mouseMove(118, 70);  // grabbed 10, 10 inside the form
    harness::mouseDown(118, 70, 2);
    harness::mouseMove(140, 80);
    harness::mouseMove(167, 85);  // corner (157, 75) snaps to (144, 72)
    ASSERT_TRUE(harness::waitUntil([&] {
        return harness::windowRect(w).left == 144 && harness::windowRect(w).top == 72;
    })) << harness::windowRect(w).left
        << "," << harness::windowRect(w).top;
    harness::mouseUp(167, 85, 2);
    // After the release the cursor moves far away, to show that the form stays put.
    harness::mouseMove(400, 400);
    harness::pumpFor(100);
    EXPECT_EQ(harness::windowRect(w).left, 144);
    const int32_t packed = harness::sendSuite(w, UMC_GET_ICON_POS);
    EXPECT_EQ(packed & 0xFFFF, 144);
    EXPECT_EQ((packed >> 16) & 0xFFFF, 72);

    // A Ctrl-drag is running when the double-click comes; it opens the wib anyway.
    harness::mouseMove(150, 78);
    {
        // Sent as single events because Ctrl has to go up while the left button is still down.
        // That leaves the drag running with no button release to end it.
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_CONTROL;
        SendInput(1, &key, sizeof key);
        harness::pumpFor(30);
        INPUT button{};
        button.type = INPUT_MOUSE;
        button.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        SendInput(1, &button, sizeof button);
        key.ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(1, &key, sizeof key);
        harness::pumpFor(30);
    }
    harness::mouseDoubleClick(150, 78);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::sendSuite(w, UMC_IS_ICONIC) == 0; }));
    // The drag moved the form to 144, but the open window's place was settled at the start: 108 +
    // 72 = 180.
    EXPECT_EQ(harness::windowRect(w).left, 180);  // the open window was placed from -x 108
    EXPECT_EQ(harness::windowRect(w).top, 60);
}

TEST_F(WibTest, IconFormStaysOnTheScreenAndRefusesArrangement) {
    HWND w = startWib("-x 108 -y 60 c:\\");
    // The form is 36 by 24, so the farthest corner still wholly on the screen is sw - 36, sh - 24.
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int x, y;
        UINT flags;
        int expectedX, expectedY;
    } cases[] = {
        {200, 120, SWP_NOSIZE | SWP_NOZORDER, 200, 120},
        {300, 300, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, 200, 120},  // arranged by the system: refused
        {-40, -30, SWP_NOSIZE | SWP_NOZORDER, 0, 0},
        {sw + 10, sh + 10, SWP_NOSIZE | SWP_NOZORDER, sw - 36, sh - 24},
    };
    for (const Case& c : cases) {
        // The cases build on each other: the refused move has to leave the form at the 200,120 of
        // the one before. That position is off the drag's grid, so moves made this way are not
        // rounded.
        SetWindowPos(w, nullptr, c.x, c.y, 0, 0, c.flags);
        const RECT r = harness::windowRect(w);
        EXPECT_EQ(r.left, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(r.top, c.expectedY) << c.x << "," << c.y;
    }
}

TEST_F(WibTest, ButtonsShowTipsWhilePressedAndActOnlyWhenReleasedOnThem) {
    const std::string dir = harness::scratchDir("wibs_buttons");
    CreateDirectoryA((dir + "\\inner").c_str(), nullptr);
    HWND w = startWib("-x 100 -y 50 " + dir + "\\inner");
    open(w);
    HWND bar = harness::child(w, "ButtonBar");
    HWND parent = GetDlgItem(bar, 101);
    ASSERT_TRUE(parent);
    const RECT b = harness::windowRect(parent);
    harness::bringToFront(w);
    const RECT info = harness::windowRect(harness::child(w, "InfoBar"));
    // Clicking the info bar makes the wib active without pressing a button, so the press below is
    // tested by itself.
    harness::mouseClick(info.left + 20, info.top + 5);  // activates the wib first
    harness::pumpFor(300);
    harness::mouseDown(b.left + 12, b.top + 12);
    EXPECT_TRUE(harness::waitUntil([&] { return status(w) == "Go to parent directory"; })) << status(w);
    // The short tip replaced the long status line: nothing of the old line is left.
    harness::pumpFor(100);
    // Looks at a band of nine rows, starting 200 from the left where the short tip has already
    // ended. Any pixel there that is not the bar's gray is a remnant of the longer line.
    HDC screen = GetDC(nullptr);
    int leftOver = 0;
    const int middle = (info.top + info.bottom) / 2;
    for (int x = info.left + 200; x < info.right - 20; ++x)
        for (int y = middle - 4; y <= middle + 4; ++y)
            if (GetPixel(screen, x, y) != RGB(192, 192, 192)) ++leftOver;
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(leftOver, 0);
    // Leaving the button before letting go must cancel it: the tip disappears and the directory
    // stays the same.
    harness::mouseMove(b.left + 12, b.top + 100);  // off the button
    harness::mouseUp(b.left + 12, b.top + 100);
    EXPECT_TRUE(harness::waitUntil([&] { return status(w).empty(); })) << status(w);
    EXPECT_EQ(harness::windowText(w), "Wibs - " + upper(dir) + "\\INNER");

    harness::pumpFor(550);
    harness::mouseClick(b.left + 12, b.top + 12);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(w) == "Wibs - " + upper(dir); }))
        << harness::windowText(w);

    // "Shut the window!" turns it back into its icon form where it was.
    const RECT shut = harness::windowRect(GetDlgItem(bar, 103));
    harness::mouseClick(shut.left + 12, shut.top + 12);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::sendSuite(w, UMC_IS_ICONIC) == 1; }));
    // The icon form returns to 100,50, where it was before opening, and not to the place of the
    // open window.
    EXPECT_TRUE(harness::waitUntil([&] { return frameOf(w) == frame(100, 50, 36, 24); })) << frameOf(w);
    EXPECT_FALSE(IsWindowVisible(bar));
}

TEST_F(WibTest, AResizeIsRememberedForTheRestartAMoveIsNot) {
    const std::string dir = harness::scratchDir("wibs_resize");
    HWND w = startWib("-x 100 -y 50 " + dir);
    open(w);
    // The resize comes first, at the position 172,50. The later move to 250,90 must not reach the
    // record, which keeps -l 172 -t 50 with the new 420 and 380.
    SetWindowPos(w, nullptr, 0, 0, 420, 380, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(w, nullptr, 250, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RestartRecordBlock record;
    harness::sendSuite(w, UMC_DESCRIBE, record.token());
    EXPECT_EQ(record.arguments(), "-x 100 -y 50 -l 172 -t 50 -r 420 -b 380 -s 1 " + upper(dir));
}

TEST_F(WibTest, AMaximizedWibShutsToItsIconFormAndOpensWhereItWasRestored) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    open(w);
    SendMessageA(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(harness::waitUntil([&] { return IsZoomed(w) != FALSE; }));
    harness::pumpFor(300);
    SendMessageA(w, WM_COMMAND, 902, 0);
    EXPECT_TRUE(harness::waitUntil([&] { return frameOf(w) == frame(100, 50, 36, 24); })) << frameOf(w);
    // A late size message from leaving the maximized state could still stretch the form, so it is
    // measured again after a pause.
    harness::pumpFor(300);
    const RECT r = harness::windowRect(w);  // and it stays so
    EXPECT_EQ(r.right - r.left, 36);
    EXPECT_EQ(r.bottom - r.top, 24);
    EXPECT_FALSE(IsZoomed(w));
    open(w);  // where it was before it was maximized
    EXPECT_FALSE(IsZoomed(w));
    // The normal frame has to survive both the maximizing and the shutting; taking the maximized
    // size over would open the wib across the whole screen.
    EXPECT_EQ(frameOf(w), frame(172, 50, 340, 440));
}

TEST_F(WibTest, OpenAnotherWibStartsOneInTheSameDirectoryFollowingTheCursor) {
    const std::string dir = harness::scratchDir("wibs_another");
    HWND w = startWib("-x 100 -y 50 " + dir);
    open(w);
    const RECT b = harness::windowRect(GetDlgItem(harness::child(w, "ButtonBar"), 100));
    harness::bringToFront(w);
    harness::mouseClick(b.left + 12, b.top + 12);
    HWND other = nullptr;
    ASSERT_TRUE(harness::waitUntil(
        [&] {
            // The new wib is started by the first one, so the test has no process id for it. It
            // goes through the windows of the class and takes the one that is not `w`.
            for (HWND c = FindWindowA(kWibsClass, nullptr); c; c = FindWindowExA(nullptr, c, kWibsClass, nullptr))
                if (c != w) other = c;
            return other != nullptr && IsWindowVisible(other);
        },
        10000));
    harness::mouseMove(301, 205);
    EXPECT_TRUE(harness::waitUntil([&] {
        return harness::windowRect(other).left == 288 && harness::windowRect(other).top == 204;
    })) << harness::windowRect(other).left
        << "," << harness::windowRect(other).top;
    // Released at 288,204, so the record shows the open window at 288 + 72 = 360. The directory is
    // the one handed on by the first wib.
    harness::mouseClick(301, 205);
    RestartRecordBlock record;
    harness::sendSuite(other, UMC_DESCRIBE, record.token());
    EXPECT_EQ(record.arguments(), "-x 288 -y 204 -l 360 -t 204 -r 340 -b 440 -s 1 " + upper(dir));
    // The fixture knows nothing of this second process, so the test closes it and waits until its
    // window is gone.
    PostMessageA(other, WM_CLOSE, 0, 0);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(other); }));
}

// A directory on the scratch drive whose path is `length` characters, holding one file.
std::string deepDirectory(size_t length) {
    // Adds parts of at most 100 characters, as a single name has its own limit. From 40 characters
    // to 255 the path grows to 141, then 242, and the last part takes 12; the 1 subtracted is for
    // the backslash.
    std::string dir = wibtest::scratchOnDrive("wibs_deep_" + std::to_string(length));
    while (dir.size() < length) {
        const size_t part = std::min<size_t>(length - dir.size() - 1, 100);
        dir += '\\';
        dir.append(part, 'd');
        CreateDirectoryA(dir.c_str(), nullptr);
    }
    // The file's own path is longer than MAX_PATH, so it is named from its directory.
    char was[MAX_PATH];
    // The current directory belongs to the whole process, so it is saved and put back for the
    // tests that follow.
    GetCurrentDirectoryA(sizeof was, was);
    EXPECT_TRUE(SetCurrentDirectoryA(dir.c_str())) << dir;
    EXPECT_TRUE(harness::writeFile("f.txt", "full")) << dir;
    SetCurrentDirectoryA(was);
    return dir;
}

TEST_F(WibTest, TheLongestDirectoryWhoseListingPatternFitsListsItsFile) {
    // 255 characters plus the 4 of "\\*.*" make 259, and the terminator fills the 260 bytes of
    // MAX_PATH exactly. One more no longer fits, which the next test tries with 256.
    const std::string dir = deepDirectory(255);
    HWND w = startWib("-x 100 -y 50 " + dir);
    ASSERT_TRUE(w);
    open(w);
    EXPECT_EQ(status(w).rfind("1 dirs \x95 1 files [4 bytes]", 0), 0u) << status(w);
    EXPECT_EQ(harness::windowText(w), "Wibs - " + upper(dir));
}

// The path of 259 would itself fit a buffer, but its pattern would not. An empty listing would
// hide that, so the error has to show in the status line while the wib still starts in its icon
// form.
TEST_F(WibTest, AStartingDirectoryThatCannotBeEnteredIsReportedAndTheWibStartsAnyway) {
    struct Case {
        std::string path;
        const char* number;  // nullptr: whatever the platform says
    } cases[] = {
        {harness::scratchDir("wibs_missing") + "\\nothere", nullptr},
        {"c:\\" + std::string(300, 'a'), "(206)"},  // too long for a path: refused, not cut
        // Not full, but too long for its listing pattern ("\\*.*" more): refused, never listed as empty.
        {deepDirectory(256), "(206)"},
        {deepDirectory(259), "(206)"},
    };
    for (const Case& c : cases) {
        HWND w = startWib("-x 100 -y 50 " + c.path);
        ASSERT_TRUE(w);
        const std::string line = status(w);
        EXPECT_EQ(line.rfind("Could not set drive - ", 0), 0u) << line;
        if (c.number) {
            EXPECT_NE(line.find(c.number), std::string::npos) << line;
        }
        EXPECT_EQ(harness::sendSuite(w, UMC_IS_ICONIC), 1);
        // All cases share wib_, so each wib ends before the next one starts.
        wib_.stop();
    }
}

}  // namespace
