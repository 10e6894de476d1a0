// Running wibs beside the host stand-in, driven by commands (WM_COMMAND as the
// menu and the accelerators send it), real keys and the settings dialog; what
// they tell other wibs is read by a suite test window of type 1 in this process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "suite.h"
#include "suite_facts.h"
#include "test_windows.h"
#include "wib_fixture.h"

namespace {

using wibtest::keysReach;
using wibtest::kWibsClass;
using wibtest::scratchOnDrive;

constexpr const char* kIni = kSuiteIni;
constexpr char kSection[] = "wibs";

// The restart arguments a wib writes for code 111.
std::string describe(HWND w) {
    RestartRecordBlock record;
    harness::sendSuite(w, UMC_DESCRIBE, record.token());
    return record.arguments();
}

// The directory at the end of the restart arguments.
std::string dirOf(HWND w) {
    const std::string args = describe(w);
    const size_t blank = args.rfind(' ');
    return blank == std::string::npos ? "" : args.substr(blank + 1);
}

bool checkedIn(HWND dlg, int id) { return SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void click(HWND dlg, int id) { SendMessageA(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The letter area of the icon form as a pattern of dark pixels.
std::vector<bool> iconLetter(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    HDC screen = GetDC(nullptr);
    std::vector<bool> dark;
    for (int y = 7; y < 18; ++y)
        for (int x = 12; x < 24; ++x) dark.push_back(GetPixel(screen, r.left + x, r.top + y) == RGB(0, 0, 0));
    ReleaseDC(nullptr, screen);
    return dark;
}

// A shown popup menu of the wib's process (hidden ones of other programs may come first).
HWND shownPopupMenu(HWND wib) {
    DWORD pid = 0;
    GetWindowThreadProcessId(wib, &pid);
    for (HWND m = FindWindowA("#32768", nullptr); m; m = FindWindowExA(nullptr, m, "#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(m, &owner);
        if (owner == pid && IsWindowVisible(m)) return m;
    }
    return nullptr;
}

// Opens the "Options" popup of a wib's menu bar with a click and reads the strip
// on its left where the check marks are drawn; closes it again.
std::vector<bool> optionsMarkStrip(HWND wib) {
    harness::bringToFront(wib);
    const POINT client = harness::clientToScreen(wib, 0, 0);
    harness::mouseClick(client.x + 90, client.y - GetSystemMetrics(SM_CYMENU) / 2);
    HWND popup = nullptr;
    harness::waitUntil([&] { return (popup = shownPopupMenu(wib)) != nullptr; });
    std::vector<bool> dark;
    if (!popup) return dark;
    harness::pumpFor(300);
    harness::screenshot("wibscmd_options_menu");
    RECT r{};
    GetWindowRect(popup, &r);
    HDC screen = GetDC(nullptr);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.left + 20; ++x) dark.push_back(GetPixel(screen, x, y) == RGB(0, 0, 0));
    ReleaseDC(nullptr, screen);
    harness::keyPress(VK_ESCAPE);
    harness::keyPress(VK_ESCAPE);
    harness::waitUntil([&] { return !IsWindowVisible(popup); });
    return dark;
}

using Told = std::vector<std::pair<uint16_t, int>>;

class WibCmdTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::iniRemove(kIni);
        ASSERT_TRUE(host_.start("kiv.exe"));
        ASSERT_TRUE(host_.waitWindow("kiv"));
    }
    void TearDown() override {
        for (auto& w : wibs_) w.stop();
        if (peer_) DestroyWindow(peer_);
        host_.stop();
    }

    // Starts a wib (at most three per test) and waits for its icon form.
    HWND startWib(const std::string& args) {
        HWND w = wibtest::startWib(wibs_[started_++], args);
        EXPECT_TRUE(w) << args;
        return w;
    }
    const harness::Process& wibProcess(int i) const { return wibs_[i]; }

    void open(HWND w) { wibtest::openWib(w); }
    std::string status(HWND w) { return wibtest::status(w); }

    // A suite window of type 1 here, so broadcasts from the wibs reach it.
    HWND peer() {
        if (!peer_) {
            harness::TestWindowOptions o;
            o.type = APP_WIB;
            o.rect = RECT{1100, 900, 1160, 960};
            peer_ = harness::createTestWindow(o).hwnd;
        }
        return peer_;
    }
    // The shared options the peer was told (codes 120-129), and forgets them.
    Told told() {
        Told out;
        for (const auto& m : harness::receivedLog(peer_))
            if (m.code >= 120 && m.code <= 129) out.push_back({m.code, static_cast<int>(m.lParam)});
        harness::clearReceivedLog(peer_);
        return out;
    }

    void command(HWND w, int id) { SendMessageA(w, WM_COMMAND, id, 0); }
    void closeWib(HWND w, int i) {
        PostMessageA(w, WM_COMMAND, 913, 0);
        ASSERT_TRUE(wibs_[i].waitExit(10000));
    }

    // Opens the settings dialog by command 903 and waits for it.
    HWND openSettings(HWND w, int i) {
        PostMessageA(w, WM_COMMAND, 903, 0);
        return harness::waitDialog(wibs_[i].pid(), "Wibs Settings");
    }

    harness::Process host_;
    harness::Process wibs_[3];
    int started_ = 0;
    HWND peer_ = nullptr;
};

// --- Telling the other wibs -----------------------------------------------------------

TEST_F(WibCmdTest, SharedOptionsReachTheOtherWibsInOrder) {
    harness::iniWrite(kIni, kSection, "confirmOverwrite", "0");
    harness::iniWrite(kIni, kSection, "confirmOverNew", "1");
    peer();
    HWND w = startWib("-x 100 -y 50 c:\\");
    struct Step {
        int command;
        Told told;
        const char* info;  // nullptr: the line is not checked
    } steps[] = {
        {923, {{123, 1}, {124, 0}}, "Confirm overwrite on"},
        {924, {{124, 1}, {123, 0}}, "Confirm overwrite newer on"},
        {924, {{124, 0}, {123, 0}}, "Confirm overwrite newer off"},
        {923, {{123, 1}, {124, 0}}, "Confirm overwrite on"},
        {923, {{123, 0}, {124, 0}}, "Confirm overwrite off"},
        {921, {{120, 0}}, "Confirm copy off"},
        {921, {{120, 1}}, "Confirm copy on"},
        {922, {{121, 0}}, "Confirm move off"},
        {920, {{122, 0}}, "Confirm delete off"},
        {925, {{125, 0}}, "Confirm directory delete off"},
        {940, {{126, 1}}, nullptr},
        {944, {{129, 1}}, nullptr},
        {944, {{129, 0}}, nullptr},
        // Only this wib: the scan switches, the sort order and the columns.
        {941, {}, "Read only files off"},
        {942, {}, "Hidden files on"},
        {943, {}, "System files on"},
        {930, {}, nullptr},
        {933, {}, nullptr},
        {952, {}, nullptr},
    };
    for (const Step& s : steps) {
        command(w, s.command);
        harness::pumpFor(20);
        EXPECT_EQ(told(), s.told) << "command " << s.command;
        if (s.info) {
            EXPECT_EQ(status(w), s.info) << "command " << s.command;
        }
    }
}

TEST_F(WibCmdTest, MarkAndFontReachARunningWib) {
    harness::iniWrite(kIni, kSection, "showMenu", "1");
    HWND other = startWib("-x 100 -y 300 c:\\");
    open(other);
    const std::vector<bool> before = optionsMarkStrip(other);
    ASSERT_FALSE(before.empty());

    // The wib that changes things reads another font.
    harness::iniWrite(kIni, kSection, "fontName", "Courier New");
    harness::iniWrite(kIni, kSection, "fontHeight", "-21");
    HWND w = startWib("-x 100 -y 50 c:\\");
    command(w, 921);  // "Confirm copy" from the menu: its mark goes in the other wib too
    EXPECT_NE(optionsMarkStrip(other), before);
    command(w, 921);
    EXPECT_EQ(optionsMarkStrip(other), before);
    command(w, 921);

    HWND dlg = openSettings(w, 1);
    ASSERT_TRUE(dlg);
    click(dlg, 119);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    closeWib(w, 1);
    // What the other wib writes when it closes is what it took over.
    harness::iniRemove(kIni);
    closeWib(other, 0);
    EXPECT_EQ(harness::iniRead(kIni, kSection, "fontName"), "Courier New");
    EXPECT_EQ(harness::iniRead(kIni, kSection, "fontHeight"), "-21");
    EXPECT_EQ(harness::iniRead(kIni, kSection, "confirmCopy"), "0");
}

// --- The settings dialog ---------------------------------------------------------------

TEST_F(WibCmdTest, SettingsDialogAcceptedAppliesAndTellsTheOthers) {
    harness::iniWrite(kIni, kSection, "scanAttrib", "5");
    peer();
    HWND w = startWib("-x 100 -y 50 c:\\");
    EXPECT_NE(describe(w).find(" -s 1 "), std::string::npos) << describe(w);
    HWND dlg = openSettings(w, 0);
    ASSERT_TRUE(dlg);
    // As opened: sort by extension, overwrite asked, read-only and system shown.
    EXPECT_TRUE(checkedIn(dlg, 114));
    EXPECT_TRUE(checkedIn(dlg, 116));
    EXPECT_TRUE(checkedIn(dlg, 126));
    EXPECT_FALSE(checkedIn(dlg, 128));
    EXPECT_TRUE(checkedIn(dlg, 133));
    EXPECT_TRUE(checkedIn(dlg, 131));
    EXPECT_FALSE(checkedIn(dlg, 132));

    click(dlg, 114);  // "Sort" off: the order buttons go grey and empty
    for (int id = 115; id <= 118; ++id) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, id))) << id;
        EXPECT_FALSE(checkedIn(dlg, id)) << id;
    }
    // The two overwrite questions exclude each other.
    const struct { int clicked, otherId; } pairs[] = {{128, 126}, {126, 128}, {128, 126}};
    for (const auto& p : pairs) {
        click(dlg, p.clicked);
        EXPECT_TRUE(checkedIn(dlg, p.clicked)) << p.clicked;
        EXPECT_FALSE(checkedIn(dlg, p.otherId)) << p.clicked;
    }
    click(dlg, 133);  // read-only off
    // The font chooser: Tahoma chosen, then the chooser cancelled, which keeps it.
    // Posted, since the click returns only when the chooser has ended.
    for (bool choose : {true, false}) {
        PostMessageA(GetDlgItem(dlg, 121), BM_CLICK, 0, 0);
        HWND chooser = harness::waitDialog(wibProcess(0).pid(), "Font");
        ASSERT_TRUE(chooser);
        if (choose) {
            HWND faces = GetDlgItem(chooser, 0x470);  // the chooser's list of faces
            ASSERT_NE(SendMessageA(faces, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Tahoma")),
                      CB_ERR);
            SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
        }
        PostMessageA(chooser, WM_COMMAND, choose ? IDOK : IDCANCEL, 0);
        ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(chooser); }));
    }
    harness::screenshot("wibscmd_settings_dialog", dlg);
    click(dlg, 119);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    // The font block comes last.
    harness::waitUntil([&] {
        for (const auto& m : harness::receivedLog(peer_))
            if (m.code == 127) return true;
        return false;
    });

    EXPECT_NE(describe(w).find(" -s -1 "), std::string::npos) << describe(w);
    const auto log = harness::receivedLog(peer_);
    const Told expected{{120, 1}, {121, 1}, {122, 1}, {123, 0}, {124, 1}, {125, 1}, {126, 0}, {129, 0}, {127, 0}};
    Told got;
    for (const auto& m : log)
        if (m.code >= 120 && m.code <= 129) got.push_back({m.code, m.code == 127 ? 0 : static_cast<int>(m.lParam)});
    EXPECT_EQ(got, expected);
    bool fontSeen = false;
    for (const auto& m : log)
        if (m.code == 127) {
            fontSeen = m.fontRead;
            EXPECT_STREQ(m.font.lfFaceName, "Tahoma");
            EXPECT_LT(m.font.lfHeight, 0);
            EXPECT_EQ(m.font.lfWeight, 400);
        }
    EXPECT_TRUE(fontSeen);
    // Accepting writes the settings at once.
    EXPECT_EQ(harness::iniRead(kIni, kSection, "confirmOverwrite"), "0");
    EXPECT_EQ(harness::iniRead(kIni, kSection, "confirmOverNew"), "1");
    EXPECT_EQ(harness::iniRead(kIni, kSection, "scanAttrib"), "4");
    EXPECT_EQ(harness::iniRead(kIni, kSection, "fontName"), "Tahoma");
}

TEST_F(WibCmdTest, SettingsDialogCancelChangesNothingAndExitCloses) {
    peer();
    HWND w = startWib("-x 100 -y 50 c:\\");
    HWND dlg = openSettings(w, 0);
    ASSERT_TRUE(dlg);
    click(dlg, 114);
    click(dlg, 124);
    click(dlg, IDCANCEL);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    harness::pumpFor(50);
    EXPECT_NE(describe(w).find(" -s 1 "), std::string::npos) << describe(w);
    EXPECT_TRUE(told().empty());
    EXPECT_EQ(harness::iniRead(kIni, kSection, "confirmCopy", "none"), "none");  // nothing written

    dlg = openSettings(w, 0);
    ASSERT_TRUE(dlg);
    click(dlg, 122);  // "Exit"
    EXPECT_TRUE(wibProcess(0).waitExit(10000));
    EXPECT_EQ(harness::iniRead(kIni, kSection, "confirmCopy"), "1");  // a closing wib writes its settings
}

TEST_F(WibCmdTest, AcceleratorsAndTheMenuReachTheirCommands) {
    harness::iniWrite(kIni, kSection, "showMenu", "1");
    peer();
    HWND w = startWib("-x 100 -y 50 c:\\");
    open(w);
    told();
    enum Held { CtrlShift, Alt, CtrlAlt };
    const struct {
        WORD key;
        Held held;
        Told told;
        const char* info;  // nullptr: not checked
        const char* sort;  // nullptr: not checked
    } cases[] = {
        {'D', CtrlShift, {{122, 0}}, "Confirm delete off", nullptr},
        {'C', CtrlShift, {{120, 0}}, "Confirm copy off", nullptr},
        {'M', CtrlShift, {{121, 0}}, "Confirm move off", nullptr},
        {'N', CtrlShift, {{124, 1}, {123, 0}}, "Confirm overwrite newer on", nullptr},
        {'O', CtrlShift, {{123, 1}, {124, 0}}, "Confirm overwrite on", nullptr},
        {'R', CtrlShift, {{125, 0}}, "Confirm directory delete off", nullptr},
        {'C', Alt, {{126, 1}}, nullptr, nullptr},
        {'R', Alt, {}, "Read only files off", nullptr},
        {'H', Alt, {}, "Hidden files on", nullptr},
        {'Y', Alt, {}, "System files on", nullptr},
        {'1', CtrlShift, {}, nullptr, " -s 0 "},
        {'2', CtrlShift, {}, nullptr, " -s 1 "},
        {'3', CtrlShift, {}, nullptr, " -s 2 "},
        {'4', CtrlShift, {}, nullptr, " -s 3 "},
        {'E', CtrlAlt, {}, nullptr, " -s 3 "},  // encrypt: nothing selected, nothing done
        {'M', Alt, {{129, 0}}, nullptr, nullptr},
        {'M', Alt, {{129, 1}}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
        switch (c.held) {
        case CtrlShift: harness::keyPress(c.key, {VK_CONTROL, VK_SHIFT}); break;
        case Alt: harness::keyPress(c.key, {VK_MENU}); break;
        case CtrlAlt: harness::keyPress(c.key, {VK_CONTROL, VK_MENU}); break;
        }
        if (c.info) {
            EXPECT_TRUE(harness::waitUntil([&] { return status(w) == c.info; }, 3000)) << c.info << ": " << status(w);
        }
        if (c.sort) {
            EXPECT_NE(describe(w).find(c.sort), std::string::npos) << c.sort << ": " << describe(w);
        }
        EXPECT_TRUE(harness::waitUntil([&] { return told() == c.told; }, 1000)) << "key " << c.key;
    }
    // The menu itself: "Options", then down past "Options ..." and "Confirm delete" to "Confirm copy".
    const POINT client = harness::clientToScreen(w, 0, 0);
    harness::mouseClick(client.x + 90, client.y - GetSystemMetrics(SM_CYMENU) / 2);
    ASSERT_TRUE(harness::waitUntil([&] { return shownPopupMenu(w) != nullptr; }));
    for (int i = 0; i < 3; ++i) harness::keyPress(VK_DOWN);
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(harness::waitUntil([&] { return status(w) == "Confirm copy on"; }, 3000)) << status(w);
}

// Alt and the key open a popup of the wib's menu bar. Under Wine the first menu loop
// after the wib has changed its frame ends at once (the window manager is still
// settling the focus of the new frame), so the press is tried again.
bool altOpensMenu(HWND w, WORD key) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        harness::keyPress(key, {VK_MENU});
        if (harness::waitUntil([&] { return shownPopupMenu(w) != nullptr; }, 1500)) return true;
    }
    return false;
}

// Alt and a popup's underlined letter open that popup; Enter takes its first item.
TEST_F(WibCmdTest, AltLetterOpensItsMenu) {
    harness::iniWrite(kIni, kSection, "showMenu", "1");
    HWND w = startWib("-x 100 -y 50 c:\\");
    open(w);
    const DWORD pid = wibProcess(0).pid();
    // "&Options", its first item being the settings dialog; from the main window and
    // from the path box while the user types in it.
    for (bool inPathBox : {false, true}) {
        if (inPathBox) {
            HWND pathBox = GetDlgItem(harness::child(w, "ButtonBar"), 109);
            RECT box{};
            GetWindowRect(pathBox, &box);
            harness::mouseClick((box.left + box.right) / 2, (box.top + box.bottom) / 2);
            ASSERT_TRUE(harness::waitUntil([&] { return wibtest::focusOf(pathBox) == pathBox; }));
        } else {
            ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
        }
        ASSERT_TRUE(altOpensMenu(w, 'O')) << "path box " << inPathBox << ": " << status(w);
        harness::keyPress(VK_RETURN);
        HWND dlg = harness::waitDialog(pid, "Wibs Settings");
        ASSERT_TRUE(dlg);
        click(dlg, IDCANCEL);
        ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    }
    // "&View": its first item takes the menu bar away.
    ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
    ASSERT_TRUE(altOpensMenu(w, 'V'));
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(harness::waitUntil([&] { return GetMenu(w) == nullptr; })) << "Alt+V, Enter";
}

// --- Settings in kiv.ini ------------------------------------------------------------------

TEST_F(WibCmdTest, DefaultsAreWrittenInOrderWhenTheFileIsMissing) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    closeWib(w, 0);
    const std::string text = readFile(harness::iniPath(kIni));
    const char* lines[] = {"[wibs]",
                           "scanAttrib=1",
                           "showColour=0",
                           "showMenu=0",
                           "confirmDelete=1",
                           "confirmCopy=1",
                           "confirmMove=1",
                           "confirmOverwrite=1",
                           "confirmOverNew=0",
                           "confirmDelDir=1",
                           "fontHeight=-15",
                           "fontWeight=400",
                           "fontName=Arial",
                           "rgbExe=0,128,0",
                           "rgbHidSys=128,0,128",
                           "rgbReadOnly=128,0,0",
                           "rgbHidden=128,128,0",
                           "rgbSystem=0,128,128",
                           "rgbNormal=0,0,0"};
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in order, in:\n" << text;
        at = found + strlen(line);
    }
}

TEST_F(WibCmdTest, ValuesAsReadAndWrittenBack) {
    const struct {
        const char* key;
        const char* stored;
        const char* written;
    } cases[] = {
        {"rgbExe", "0,128", "0,128,0"},         // two numbers: the built-in colour
        {"rgbHidSys", "0,256,0", "128,0,128"},  // out of range: the built-in colour
        {"rgbReadOnly", "0,0,255", "0,0,255"},  // blue
        {"rgbHidden", "1,2", "128,128,0"},
        {"rgbSystem", "-1,0,0", "0,128,128"},
        {"fontName", "Abcdefghijklmnopqrstuvwxyz0123456789ABCD", "Abcdefghijklmnopqrstuvwxyz0123"},
        {"fontHeight", "-21", "-21"},
    };
    for (const auto& c : cases) harness::iniWrite(kIni, kSection, c.key, c.stored);
    HWND w = startWib("-x 100 -y 50 c:\\");
    closeWib(w, 0);
    for (const auto& c : cases) EXPECT_EQ(harness::iniRead(kIni, kSection, c.key), c.written) << c.key;
}

TEST_F(WibCmdTest, OptionsSurviveARestart) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    for (int id : {921, 940, 942, 924, 944}) command(w, id);
    closeWib(w, 0);
    const struct {
        const char* key;
        const char* first;   // after the first run
        const char* second;  // after the same commands toggled once more in a restarted wib
    } keys[] = {
        {"confirmCopy", "0", "1"},    {"showColour", "1", "0"},       {"scanAttrib", "3", "1"},
        {"confirmOverNew", "1", "0"}, {"confirmOverwrite", "0", "0"}, {"showMenu", "1", "0"},
        {"confirmMove", "1", "1"},
    };
    for (const auto& k : keys) EXPECT_EQ(harness::iniRead(kIni, kSection, k.key), k.first) << k.key;
    w = startWib("-x 100 -y 50 c:\\");
    for (int id : {921, 940, 942, 924, 944}) command(w, id);
    closeWib(w, 1);
    for (const auto& k : keys) EXPECT_EQ(harness::iniRead(kIni, kSection, k.key), k.second) << k.key;
}

// --- Keys on a running wib ----------------------------------------------------------------

TEST_F(WibCmdTest, RefreshKeysActOnlyOnTheOpenForm) {
    const std::string dir = scratchOnDrive("wibscmd_refresh");
    HWND w = startWib("-x 100 -y 50 " + dir);
    ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
    for (WORD key : {VK_F5, VK_TAB}) harness::keyPress(key);
    harness::pumpFor(200);
    EXPECT_EQ(status(w).find(" dirs "), std::string::npos) << status(w);
    EXPECT_EQ(harness::sendSuite(w, UMC_IS_ICONIC), 1);

    harness::keyPress(VK_RETURN, {VK_MENU});  // Alt+Enter opens the icon form
    ASSERT_TRUE(harness::waitUntil([&] { return harness::sendSuite(w, UMC_IS_ICONIC) == 0; }));
    ASSERT_TRUE(harness::waitUntil([&] { return status(w).rfind("1 dirs \x95 0 files", 0) == 0; })) << status(w);
    int files = 0;
    for (WORD key : {VK_F5, VK_TAB}) {
        harness::writeFile(dir + "\\new" + std::to_string(++files) + ".txt", "x");
        ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
        harness::keyPress(key);
        const std::string expected = "1 dirs \x95 " + std::to_string(files) + " files";
        EXPECT_TRUE(harness::waitUntil([&] { return status(w).rfind(expected, 0) == 0; })) << key << ": " << status(w);
    }
}

TEST_F(WibCmdTest, ScanSwitchesTakeEffectAtTheNextRefresh) {
    const std::string dir = scratchOnDrive("wibscmd_scan");
    for (const char* n : {"plain.txt", "hidden.txt", "locked.txt"}) harness::writeFile(dir + "\\" + n, "x");
    SetFileAttributesA((dir + "\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA((dir + "\\locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    HWND w = startWib("-x 100 -y 50 " + dir);
    open(w);
    ASSERT_EQ(status(w).rfind("1 dirs \x95 2 files", 0), 0u) << status(w);
    const struct {
        WORD key;               // with Alt
        const char* info;       // right after the key
        const char* refreshed;  // after F5
    } steps[] = {
        {'H', "Hidden files on", "1 dirs \x95 3 files"},
        {'H', "Hidden files off", "1 dirs \x95 2 files"},
        {'R', "Read only files off", "1 dirs \x95 2 files"},  // the search cannot leave them out
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
        harness::keyPress(s.key, {VK_MENU});
        EXPECT_TRUE(harness::waitUntil([&] { return status(w) == s.info; }, 3000)) << s.info << ": " << status(w);
        harness::keyPress(VK_F5);
        EXPECT_TRUE(harness::waitUntil([&] { return status(w).rfind(s.refreshed, 0) == 0; }, 3000))
            << s.info << ": " << status(w);
    }
}

TEST_F(WibCmdTest, AltEnterOnTheOpenFormOpensTheSettings) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    open(w);
    ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
    harness::keyPress(VK_RETURN, {VK_MENU});
    HWND dlg = harness::waitDialog(wibProcess(0).pid(), "Wibs Settings");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), w);
    // "Show Menu" accepted: the open form gets its menu bar.
    EXPECT_EQ(GetMenu(w), nullptr);
    click(dlg, 129);
    click(dlg, 119);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    EXPECT_TRUE(harness::waitUntil([&] { return GetMenu(w) != nullptr; }));
    EXPECT_EQ(harness::iniRead(kIni, kSection, "showMenu"), "1");
}

TEST_F(WibCmdTest, CtrlDOnTheIconFormClosesTheWib) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
    harness::keyPress('D', {VK_CONTROL});
    EXPECT_TRUE(wibProcess(0).waitExit(10000));
}

TEST_F(WibCmdTest, TypedLettersChangeTheDrive) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    harness::bringToFront(w);
    harness::pumpFor(200);
    const std::vector<bool> letterC = iconLetter(w);
    // The scratch drive, and another letter that names a drive only in some prefixes.
    const std::string q = harness::scratchDrive();
    const char other = q[0] == 'K' ? 'J' : 'K';
    const bool haveOther = (GetLogicalDrives() & (1u << (other - 'A'))) != 0;
    const std::string otherDrive = haveOther ? std::string{other, ':'} : q;
    auto typed = [](char letter, bool lowerCase) {
        return std::string(1, lowerCase ? static_cast<char>(letter - 'A' + 'a') : letter);
    };
    const struct {
        std::string typed;
        std::string drive;  // the drive afterwards
    } cases[] = {
        {typed(q[0], true), q},            // the scratch drive
        {typed(q[0], false), q},           // its own letter: nothing
        {typed(other, true), otherDrive},  // another drive, where the prefix has one
        {"1", otherDrive},                 // not a letter: nothing
        {"c", "C:"},
        {typed(q[0], false), q},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
        harness::typeText(c.typed);
        EXPECT_TRUE(harness::waitUntil([&] { return dirOf(w).rfind(c.drive, 0) == 0; }, 3000))
            << c.typed << ": " << dirOf(w);
    }
    harness::pumpFor(200);
    EXPECT_NE(iconLetter(w), letterC);  // the icon shows the scratch drive's letter now
    EXPECT_EQ(harness::sendSuite(w, UMC_IS_ICONIC), 1);
    harness::screenshot("wibscmd_icon_q", w);
}

TEST_F(WibCmdTest, MinusSwapsDirectoriesAndBackslashGoesToTheRoot) {
    const std::string dir = scratchOnDrive("wibscmd_keys");
    CreateDirectoryA((dir + "\\sub").c_str(), nullptr);
    HWND w = startWib("-x 100 -y 50 " + dir + "\\sub");
    open(w);
    const std::string root = harness::scratchDrive() + "\\", sub = root + "WIBSCMD_KEYS\\SUB";
    const struct {
        const char* typed;
        std::string dir;
    } steps[] = {
        {"\\", root}, {"-", sub}, {"-", root}, {"-", sub}, {"/", root},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
        harness::typeText(s.typed);
        EXPECT_TRUE(harness::waitUntil([&] { return dirOf(w) == s.dir; }, 3000)) << s.typed << ": " << dirOf(w);
        EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(w) == "Wibs - " + s.dir; }, 3000))
            << harness::windowText(w);
    }
}

TEST_F(WibCmdTest, ParentDirectoryStopsAtTheRoot) {
    const std::string dir = scratchOnDrive("wibscmd_parent");
    CreateDirectoryA((dir + "\\a").c_str(), nullptr);
    CreateDirectoryA((dir + "\\a\\b").c_str(), nullptr);
    HWND w = startWib("-x 100 -y 50 " + dir + "\\a\\b");
    const std::string q = harness::scratchDrive();
    for (const std::string& expected : {q + "\\WIBSCMD_PARENT\\A", q + "\\WIBSCMD_PARENT", q + "\\", q + "\\"}) {
        command(w, 901);
        EXPECT_EQ(dirOf(w), expected);
    }
}

TEST_F(WibCmdTest, DriveCyclingVisitsTheDrivesThatExist) {
    // The drives of this prefix, as the platform lists them.
    const DWORD drives = GetLogicalDrives();
    auto step = [&](char from, int by) {
        for (int i = 1; i <= 26; ++i) {
            const char letter = static_cast<char>('A' + ((from - 'A' + by * i) % 26 + 26) % 26);
            if (drives & (1u << (letter - 'A'))) return letter;
        }
        return from;
    };
    HWND w = startWib("-x 100 -y 50 c:\\");
    char at = 'C';
    for (int by : {1, 1, 1, -1, -1, -1}) {
        command(w, by > 0 ? 905 : 904);
        at = step(at, by);
        const std::string drive{at, ':'};
        EXPECT_EQ(dirOf(w).substr(0, 2), drive) << "step " << by;
    }
}

// 900 starts another wib in this one's directory; it follows the pointer until a click places it.
TEST_F(WibCmdTest, OpenAnotherStartsAWibThatIsPlacedByAClick) {
    const std::string dir = scratchOnDrive("wibscmd_another");
    HWND w = startWib("-x 100 -y 50 " + dir);
    harness::mouseMove(400, 300);
    command(w, 900);
    HWND other = nullptr;
    ASSERT_TRUE(harness::waitUntil([&] {
        for (HWND x = FindWindowA(kWibsClass, nullptr); x; x = FindWindowExA(nullptr, x, kWibsClass, nullptr))
            if (x != w && IsWindowVisible(x)) other = x;
        return other != nullptr;
    }));
    DWORD otherPid = 0;
    GetWindowThreadProcessId(other, &otherPid);
    EXPECT_NE(otherPid, wibProcess(0).pid());
    EXPECT_EQ(dirOf(other), harness::scratchDrive() + "\\WIBSCMD_ANOTHER");
    harness::mouseMove(455, 340);
    harness::mouseClick(460, 345);
    // Placed on the icon grid (18 x 12) where the pointer was released.
    const POINT placed{460 / 18 * 18, 345 / 12 * 12};
    EXPECT_TRUE(harness::waitUntil([&] {
        RECT r{};
        GetWindowRect(other, &r);
        return r.left == placed.x && r.top == placed.y;
    })) << "placed at the click";
    EXPECT_EQ(harness::sendSuite(other, UMC_IS_ICON_AT, SuitePackPoint(placed)), 1);
    PostMessageA(other, WM_COMMAND, 913, 0);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(other); }, 10000));
}

TEST_F(WibCmdTest, HelpWithoutItsFileSaysSo) {
    HWND w = startWib("-x 100 -y 50 c:\\");
    command(w, 906);
    EXPECT_EQ(status(w), "Help file wibshep.hlp not found");
}

// --- Create directory --------------------------------------------------------------------

TEST_F(WibCmdTest, InsertCreatesADirectoryFromTheDialog) {
    const std::string dir = scratchOnDrive("wibscmd_mkdir");
    HWND w = startWib("-x 100 -y 50 " + dir);
    open(w);
    const struct {
        bool byKey;  // Insert key, else command 914
        const char* name;
        int button;  // 402 accept, 403 cancel
        bool created;
        const char* status;  // start of the line afterwards
    } cases[] = {
        {true, "made", 402, true, "2 dirs \x95 0 files"},  // ".." and the new one
        {false, "second", 402, true, "3 dirs \x95 0 files"},
        {false, "notmade", 403, false, "3 dirs \x95 0 files"},
        {true, "..\\out", 402, false, "Not a directory name: ..\\out"},
    };
    for (const auto& c : cases) {
        if (c.byKey) {
            ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); })) << c.name;
            harness::keyPress(VK_INSERT);
        } else {
            PostMessageA(w, WM_COMMAND, 914, 0);
        }
        HWND dlg = harness::waitDialog(wibProcess(0).pid(), "Create Directory");
        ASSERT_TRUE(dlg) << c.name;
        SetDlgItemTextA(dlg, 401, c.name);
        click(dlg, c.button);
        ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
        EXPECT_EQ(GetFileAttributesA((dir + "\\" + c.name).c_str()) != INVALID_FILE_ATTRIBUTES, c.created) << c.name;
        EXPECT_TRUE(harness::waitUntil([&] { return status(w).rfind(c.status, 0) == 0; }, 3000))
            << c.name << ": " << status(w);
    }
    EXPECT_EQ(GetFileAttributesA((harness::scratchDrive() + "\\out").c_str()), INVALID_FILE_ATTRIBUTES);
}

// --- Touch ---------------------------------------------------------------------------------

FILETIME stampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

WORD yearOf(FILETIME utc) {
    FILETIME local;
    SYSTEMTIME t{};
    FileTimeToLocalFileTime(&utc, &local);
    FileTimeToSystemTime(&local, &t);
    return t.wYear;
}

TEST_F(WibCmdTest, TouchStampsTheSelectedFilesOnly) {
    const std::string dir = scratchOnDrive("wibscmd_touch");
    CreateDirectoryA((dir + "\\d1").c_str(), nullptr);
    CreateDirectoryA((dir + "\\d2").c_str(), nullptr);
    const char* names[] = {"a.txt", "b.txt", "c.txt"};  // entries 3, 4 and 5 after "..", d1 and d2
    SYSTEMTIME old{2001, 2, 0, 3, 10, 20, 30, 0};
    FILETIME oldStamp;
    SystemTimeToFileTime(&old, &oldStamp);
    for (const char* n : names) {
        harness::writeFile(dir + "\\" + n, "x");
        HANDLE f = CreateFileA((dir + "\\" + n).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFileTime(f, nullptr, nullptr, &oldStamp);
        CloseHandle(f);
    }
    const FILETIME dirStamp = stampOf(dir + "\\d1");
    HWND w = startWib("-x 100 -y 50 " + dir);
    open(w);
    harness::bringToFront(w);
    // Two files and a directory: a click, then the middle button adds to the selection.
    const wibtest::ListRows rows = wibtest::findListRows(w);
    ASSERT_TRUE(rows.found());
    const struct { int index, button; } clicks[] = {{3, 0}, {5, 2}, {1, 2}};
    for (const auto& c : clicks) {
        const POINT p = rows.cell(c.index);
        harness::mouseClick(p.x, p.y, c.button);
        harness::pumpFor(50);
    }
    ASSERT_TRUE(harness::waitUntil([&] { return status(w).rfind("Selected 1 dirs and 2 files", 0) == 0; }))
        << status(w);
    ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w); }));
    harness::keyPress('T', {VK_CONTROL, VK_SHIFT});
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_TRUE(harness::waitUntil([&] { return yearOf(stampOf(dir + "\\a.txt")) == now.wYear; }));
    const FILETIME a = stampOf(dir + "\\a.txt"), b = stampOf(dir + "\\b.txt"), c = stampOf(dir + "\\c.txt");
    const FILETIME d1 = stampOf(dir + "\\d1");
    EXPECT_EQ(CompareFileTime(&a, &c), 0);  // one stamp for all
    EXPECT_EQ(CompareFileTime(&b, &oldStamp), 0);
    EXPECT_EQ(CompareFileTime(&d1, &dirStamp), 0);
    EXPECT_TRUE(harness::waitUntil([&] { return status(w).rfind("3 dirs \x95 3 files", 0) == 0; })) << status(w);
}

}  // namespace
