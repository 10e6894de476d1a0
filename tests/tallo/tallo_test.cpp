// The meter as a user meets it: the real program, its window, its settings in
// kiv.ini, the suite message and the mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "harness.h"
#include "suite.h"
#include "suite_facts.h"
#include "tallo_window.h"
#include "win_guards.h"

namespace {

void ClearSettings() {
    const std::string path = harness::iniPath(kSuiteIni);
    WritePrivateProfileStringA(kTalloSection, nullptr, nullptr, path.c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

std::string Setting(const char* key) { return harness::iniRead(kSuiteIni, kTalloSection, key, "<none>"); }

std::string PosText(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
           std::to_string(r.bottom - r.top);
}
// The meter keeps 19 + 4 * band pixels of client height.
bool BandsWhole(HWND w) { return (harness::clientRect(w).bottom - 19) % 4 == 0; }

class TalloProgram : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override {
        process_.stop();
        ClearSettings();
    }
    HWND start() {
        if (!process_.start("tallo.exe")) return nullptr;
        hwnd_ = process_.waitWindow("tallo");
        // Settled once the height correction has been made.
        if (hwnd_) harness::waitUntil([&] { return IsWindowVisible(hwnd_) && BandsWhole(hwnd_); });
        return hwnd_;
    }
    // Closes the meter as the user would with the system menu's Close.
    void close() {
        PostMessageA(hwnd_, WM_CLOSE, 0, 0);
        DWORD code = 1;
        EXPECT_TRUE(process_.waitExit(5000, &code));
        EXPECT_EQ(code, 0u);
        process_.stop();
    }
    harness::Process process_;
    HWND hwnd_ = nullptr;
};

TEST_F(TalloProgram, StartsAtItsPosSetting) {
    struct Case {
        const char* pos;  // null: no such key
        RECT want;        // left, top, width, height
    } cases[] = {
        {nullptr, {10, 10, 200, 125}},       {"10 10 200", {10, 10, 200, 125}},     {"left top", {10, 10, 200, 125}},
        {"10 10 0 125", {10, 10, 200, 125}}, {"40 50 260 147", {40, 50, 260, 147}},
        // Off every screen, or beyond what a screen coordinate holds: the default place.
        {"5000 5000 200 125", {10, 10, 200, 125}}, {"-900 40 200 125", {10, 10, 200, 125}},
        {"2147483600 10 200 125", {10, 10, 200, 125}},
        // Partly on the screen is where it was left.
        {"1200 900 200 125", {1200, 900, 200, 125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos ? c.pos : "(missing)");
        ClearSettings();
        if (c.pos) harness::iniWrite(kSuiteIni, kTalloSection, "pos", c.pos);
        ASSERT_TRUE(start());
        const RECT r = harness::windowRect(hwnd_);
        EXPECT_EQ(r.left, c.want.left);
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.right - r.left, c.want.right);
        // Only the height may give a little, to keep the bands whole.
        EXPECT_LE(abs((r.bottom - r.top) - c.want.bottom), 3);
        EXPECT_TRUE(BandsWhole(hwnd_));
        close();
        EXPECT_EQ(Setting("pos"), PosText(r)) << "written back as the place it was shown";
    }
}

TEST_F(TalloProgram, RestartKeepsTheRectangleExactly) {
    struct Case {
        const char* hide;
        bool minimised;  // closed while minimised: the restored rectangle counts, not the icon's
        const char* pos = "30 40 221 142";
    } cases[] = {{"0", false},
                 {"1", false},
                 {"0", true},
                 {"1", true},
                 // Captionless near the top edge, where a caption would not fit above it.
                 {"1", false, "30 3 221 142"},
                 {"1", false, "300 0 221 142"}};
    for (const Case& c : cases) {
        const char* hide = c.hide;
        SCOPED_TRACE(std::string("hidecaption ") + hide + (c.minimised ? ", minimised" : "") + " at " + c.pos);
        ClearSettings();
        harness::iniWrite(kSuiteIni, kTalloSection, "pos", c.pos);
        harness::iniWrite(kSuiteIni, kTalloSection, "hidecaption", hide);
        ASSERT_TRUE(start());
        const RECT first = harness::windowRect(hwnd_);
        // Where its settings put it; only the height may give a little, to keep the bands whole.
        EXPECT_EQ(PosText(RECT{first.left, first.top, first.right, first.top + 142}), c.pos);
        EXPECT_EQ(harness::hasCaption(hwnd_), hide[0] == '0');
        if (c.minimised) {
            ShowWindow(hwnd_, SW_MINIMIZE);
            ASSERT_TRUE(harness::waitUntil([&] { return IsIconic(hwnd_) != FALSE; }));
            RestartRecordBlock record;
            ASSERT_TRUE(record);
            harness::sendSuite(hwnd_, UMC_DESCRIBE, record.token());
            EXPECT_EQ(record.head().left, first.left);
            EXPECT_EQ(record.head().top, first.top);
            EXPECT_EQ(record.head().right, first.right);
            EXPECT_EQ(record.head().bottom, first.bottom);
        }
        close();
        EXPECT_EQ(Setting("pos"), PosText(first));
        EXPECT_EQ(Setting("hidecaption"), hide);

        ASSERT_TRUE(start());
        const RECT second = harness::windowRect(hwnd_);
        EXPECT_EQ(PosText(second), PosText(first));
        close();
        EXPECT_EQ(Setting("pos"), PosText(first));
    }
}

TEST_F(TalloProgram, OnTopSettingPutsItAboveOtherWindows) {
    for (const char* onTop : {"1", "0"}) {
        SCOPED_TRACE(std::string("ontop ") + onTop);
        ClearSettings();
        harness::iniWrite(kSuiteIni, kTalloSection, "pos", "60 60 200 125");
        harness::iniWrite(kSuiteIni, kTalloSection, "ontop", onTop);
        ASSERT_TRUE(start());
        EXPECT_EQ(harness::isTopmost(hwnd_), onTop[0] == '1');
        if (onTop[0] == '1') {
            // A window that comes later and covers the meter stays below it.
            HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                                         nullptr, nullptr, nullptr, nullptr);
            ASSERT_TRUE(other);
            harness::bringToFront(other);
            harness::pumpFor(200);
            bool meterFirst = false;
            for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
                if (w == hwnd_ || w == other) {
                    meterFirst = w == hwnd_;
                    break;
                }
            }
            EXPECT_TRUE(meterFirst);
            DestroyWindow(other);
            // The system menu, for people to see its items and the check mark.
            PostMessageA(hwnd_, WM_SYSCOMMAND, SC_KEYMENU, ' ');
            harness::pumpFor(500);
            harness::screenshot("tallo-system-menu");
            PostMessageA(hwnd_, WM_CANCELMODE, 0, 0);
            harness::keyPress(VK_ESCAPE);
        }
        // The menu command turns it over, and the setting follows.
        PostMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_ON_TOP, 0);
        EXPECT_TRUE(harness::waitUntil([&] { return harness::isTopmost(hwnd_) != (onTop[0] == '1'); }));
        close();
        EXPECT_EQ(Setting("ontop"), onTop[0] == '1' ? "0" : "1");
    }
}

TEST_F(TalloProgram, RightClickClosesAndSaves) {
    harness::iniWrite(kSuiteIni, kTalloSection, "pos", "10 10 200 125");
    harness::iniWrite(kSuiteIni, kTalloSection, "ontop", "1");
    ASSERT_TRUE(start());
    // The user moves it first; the new place is what is saved.
    const RECT before = harness::windowRect(hwnd_);
    SetWindowPos(hwnd_, nullptr, 123, 77, before.right - before.left, before.bottom - before.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(harness::waitUntil(
        [&] { return harness::windowRect(hwnd_).left == 123 && harness::windowRect(hwnd_).top == 77; }));
    const RECT moved = harness::windowRect(hwnd_);
    const RECT c = harness::clientRect(hwnd_);
    const POINT p = harness::clientToScreen(hwnd_, c.right / 2, c.bottom / 2);
    harness::mouseClick(p.x, p.y, 1);
    DWORD code = 1;
    ASSERT_TRUE(process_.waitExit(5000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Setting("pos"), PosText(moved));
    EXPECT_EQ(Setting("hidecaption"), "0");
    EXPECT_EQ(Setting("ontop"), "1");
}

TEST_F(TalloProgram, WindowsEndingSavesTheSettings) {
    harness::iniWrite(kSuiteIni, kTalloSection, "pos", "10 10 200 125");
    ASSERT_TRUE(start());
    const RECT before = harness::windowRect(hwnd_);
    SetWindowPos(hwnd_, nullptr, 211, 99, before.right - before.left, before.bottom - before.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(harness::waitUntil([&] { return harness::windowRect(hwnd_).left == 211; }));
    SendMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_ON_TOP, 0);
    SendMessageA(hwnd_, WM_QUERYENDSESSION, 0, 0);
    SendMessageA(hwnd_, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(Setting("pos"), PosText(harness::windowRect(hwnd_)));
    EXPECT_EQ(Setting("ontop"), "1");
    EXPECT_EQ(Setting("hidecaption"), "0");
}

TEST_F(TalloProgram, AnswersPingAndType) {
    ASSERT_TRUE(start());
    EXPECT_EQ(harness::sendSuite(hwnd_, UMC_APP_TYPE), APP_TALLO);
    EXPECT_EQ(harness::sendSuite(hwnd_, UMC_PING), 0);
    EXPECT_EQ(harness::sendSuite(hwnd_, UMC_DESCRIBE, 0), 0);  // no record: nothing to fill
    EXPECT_TRUE(process_.running());
}

// A describe record as the host hands it, with texts already in it.
struct Record {
    Record(uint16_t programCap, uint16_t argumentsCap, uint16_t thirdCap, uint32_t blockSize = 0)
        : caps{programCap, argumentsCap, thirdCap},
          block(blockSize ? blockSize : sizeof(RestartRecordHead) + programCap + argumentsCap + thirdCap) {
        auto* h = head();
        h->programCap = programCap;
        h->argumentsCap = argumentsCap;
        h->thirdCap = thirdCap;
        h->left = h->top = h->right = h->bottom = -7;
    }
    RestartRecordHead* head() const { return reinterpret_cast<RestartRecordHead*>(block.data()); }
    char* text(int which) const {
        char* p = block.data() + sizeof(RestartRecordHead);
        for (int i = 0; i < which; ++i) p += caps[i];
        return p;
    }
    void put(int which, const char* s) const { CopyText(text(which), caps[which], s); }
    std::string get(int which) const { return std::string(text(which), strnlen(text(which), caps[which])); }
    uint16_t caps[3];
    SharedBlock block;
};

TEST_F(TalloProgram, DescribeFillsRectangleAndPathOnly) {
    ASSERT_TRUE(start());
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    const RECT r = harness::windowRect(hwnd_);
    struct Case {
        uint16_t programCap;
        bool pathWritten;  // false: the path does not fit and is refused, not cut
    } cases[] = {{kHostProgramCap, true}, {80, true}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programCap);
        Record rec(c.programCap, kHostArgumentsCap, kHostThirdCap);
        ASSERT_TRUE(rec.block);
        rec.put(0, "old program");
        rec.put(1, "-keep these arguments");
        rec.put(2, "and this third string");
        EXPECT_EQ(harness::sendSuite(hwnd_, UMC_DESCRIBE, rec.block.token()), 0);
        EXPECT_EQ(rec.head()->left, r.left);
        EXPECT_EQ(rec.head()->top, r.top);
        EXPECT_EQ(rec.head()->right, r.right);
        EXPECT_EQ(rec.head()->bottom, r.bottom);
        const std::string program = rec.get(0);
        if (c.pathWritten) {
            ASSERT_GT(program.size(), 10u);
            EXPECT_EQ(program.substr(1, 2), ":\\");
            EXPECT_EQ(_stricmp(program.substr(program.size() - 10).c_str(), "\\tallo.exe"), 0) << program;
            EXPECT_EQ(GetFileAttributesA(program.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u) << program;
        } else {
            EXPECT_EQ(program, "");
        }
        EXPECT_EQ(rec.get(1), "-keep these arguments");
        EXPECT_EQ(rec.get(2), "and this third string");
    }
    // No program buffer at all: the rectangle still comes back.
    Record noProgram(0, kHostArgumentsCap, kHostThirdCap);
    noProgram.put(1, "args");
    harness::sendSuite(hwnd_, UMC_DESCRIBE, noProgram.block.token());
    EXPECT_EQ(noProgram.head()->left, r.left);
    EXPECT_EQ(noProgram.get(1), "args");
    // Caps that claim more than the block holds: refused, nothing written.
    Record lying(kHostProgramCap, kHostArgumentsCap, kHostThirdCap, sizeof(RestartRecordHead) + 20);
    EXPECT_EQ(harness::sendSuite(hwnd_, UMC_DESCRIBE, lying.block.token()), 0);
    EXPECT_EQ(lying.head()->left, -7);
    EXPECT_TRUE(process_.running());
}

TEST_F(TalloProgram, SecondStartEndsAtOnce) {
    ASSERT_TRUE(start());
    harness::Process second;
    ASSERT_TRUE(second.start("tallo.exe"));
    DWORD code = 1;
    ASSERT_TRUE(second.waitExit(5000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(harness::findWindow("tallo", second.pid()), nullptr);
    EXPECT_TRUE(process_.running());
}

TEST_F(TalloProgram, KeepsItsBandsWholeWhenResized) {
    harness::iniWrite(kSuiteIni, kTalloSection, "ontop", "1");
    ASSERT_TRUE(start());
    const RECT outer = harness::windowRect(hwnd_);
    const int frame = (outer.bottom - outer.top) - harness::clientRect(hwnd_).bottom;
    // A client area 100 high is one pixel too many for whole bands.
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, 100 + frame, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::clientRect(hwnd_).bottom == 99; }))
        << harness::clientRect(hwnd_).bottom;
    EXPECT_EQ(harness::windowRect(hwnd_).bottom - harness::windowRect(hwnd_).top, 99 + frame);
    harness::pumpFor(300);
    harness::screenshot("tallo-99", hwnd_);
}

// The client area of a window as it is on the screen now.
class ScreenPixels {
public:
    explicit ScreenPixels(HWND w) : origin_(harness::clientToScreen(w, 0, 0)) {}
    COLORREF at(int x, int y) const {
        WindowDC screen(nullptr);
        return GetPixel(screen, origin_.x + x, origin_.y + y);
    }

private:
    POINT origin_;
};

TEST_F(TalloProgram, CaptionComesAndGoesWithTheClientAreaKept) {
    harness::iniWrite(kSuiteIni, kTalloSection, "ontop", "1");
    harness::iniWrite(kSuiteIni, kTalloSection, "pos", "50 60 210 135");
    ASSERT_TRUE(start());
    const RECT shown = harness::windowRect(hwnd_);
    const RECT client = harness::clientRect(hwnd_);
    auto centre = [&] {
        const RECT c = harness::clientRect(hwnd_);
        return harness::clientToScreen(hwnd_, c.right / 2, c.bottom / 2);
    };
    auto expectKept = [&](bool captionShown) {
        EXPECT_EQ(harness::hasCaption(hwnd_), captionShown);
        const RECT r = harness::windowRect(hwnd_);
        EXPECT_EQ(r.left, shown.left);
        EXPECT_EQ(r.top, shown.top);
        EXPECT_EQ(r.right, shown.right);
        EXPECT_EQ(harness::clientRect(hwnd_).right, client.right);
        EXPECT_EQ(harness::clientRect(hwnd_).bottom, client.bottom);
        if (!captionShown) {
            EXPECT_LT(r.bottom, shown.bottom);
        }
    };

    harness::bringToFront(hwnd_);
    POINT p = centre();
    harness::mouseDoubleClick(p.x, p.y);
    ASSERT_TRUE(harness::waitUntil([&] { return !harness::hasCaption(hwnd_); }));
    expectKept(false);
    harness::pumpFor(200);
    harness::screenshot("tallo-no-caption", hwnd_);

    // Hidden: a second "Hide caption" takes nothing more away.
    SendMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_HIDE_CAPTION, 0);
    expectKept(false);

    p = centre();
    harness::mouseDoubleClick(p.x, p.y);
    ASSERT_TRUE(harness::waitUntil([&] { return harness::hasCaption(hwnd_); }));
    expectKept(true);
    EXPECT_EQ(PosText(harness::windowRect(hwnd_)), PosText(shown));

    // The menu command hides it as a double click does, and the setting keeps it.
    SendMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_HIDE_CAPTION, 0);
    expectKept(false);
    close();
    EXPECT_EQ(Setting("hidecaption"), "1");
}

TEST_F(TalloProgram, CaptionHiddenWhileMinimisedKeepsTheClientArea) {
    harness::iniWrite(kSuiteIni, kTalloSection, "pos", "50 60 210 135");
    ASSERT_TRUE(start());
    const RECT shown = harness::windowRect(hwnd_);
    const RECT client = harness::clientRect(hwnd_);
    ShowWindow(hwnd_, SW_MINIMIZE);
    ASSERT_TRUE(harness::waitUntil([&] { return IsIconic(hwnd_) != FALSE; }));
    SendMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_HIDE_CAPTION, 0);  // from the minimised meter's menu
    ShowWindow(hwnd_, SW_RESTORE);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsIconic(hwnd_) && BandsWhole(hwnd_); }));
    harness::pumpFor(200);
    EXPECT_FALSE(harness::hasCaption(hwnd_));
    EXPECT_EQ(harness::clientRect(hwnd_).right, client.right);
    EXPECT_EQ(harness::clientRect(hwnd_).bottom, client.bottom);
    EXPECT_EQ(harness::windowRect(hwnd_).left, shown.left);
    EXPECT_EQ(harness::windowRect(hwnd_).top, shown.top);
    close();
    EXPECT_EQ(Setting("hidecaption"), "1");
}

// Nothing is drawn above a meter without caption: no title bar of the window
// manager's, whether the caption was hidden by the setting or by the menu.
TEST_F(TalloProgram, AHiddenCaptionLeavesNoTitleBarAbove) {
    auto clearAbove = [&] {
        const RECT r = harness::windowRect(hwnd_);
        const int middle = (r.left + r.right) / 2;
        WindowDC screen(nullptr);
        int differ = 0;
        for (int y = r.top - 20; y < r.top; ++y)
            differ += GetPixel(screen, middle, y) != GetPixel(screen, r.left - 40, y) ||
                      GetPixel(screen, r.left + 8, y) != GetPixel(screen, r.left - 40, y);
        return differ == 0;
    };
    for (bool bySetting : {true, false}) {
        SCOPED_TRACE(bySetting ? "hidecaption=1" : "Hide caption");
        ClearSettings();
        harness::iniWrite(kSuiteIni, kTalloSection, "pos", "300 200 210 135");
        harness::iniWrite(kSuiteIni, kTalloSection, "hidecaption", bySetting ? "1" : "0");
        ASSERT_TRUE(start());
        if (!bySetting) {
            SendMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_HIDE_CAPTION, 0);
            ASSERT_FALSE(harness::hasCaption(hwnd_));
        }
        harness::bringToFront(hwnd_);
        harness::pumpFor(300);
        harness::screenshot(bySetting ? "tallo-captionless-start" : "tallo-captionless-menu");
        EXPECT_TRUE(clearAbove());
        close();
    }
}

// Cycles for the running program: 3,000 by default show that the meter still
// draws after many paints (one object leaked per paint is caught by counting,
// in TalloWindow.PaintCyclesLeakNothing); TALLO_LEAK_CYCLES=70000 passes the
// 65,536 entries of Wine's GDI handle table (the TalloLeak test does, when it
// is configured; see CMakeLists.txt).
int LeakCycles() {
    const char* env = getenv("TALLO_LEAK_CYCLES");
    const int n = env ? atoi(env) : 0;
    return n > 0 ? n : 3000;
}

TEST_F(TalloProgram, PaintCyclesLeakNothing) {
    harness::iniWrite(kSuiteIni, kTalloSection, "ontop", "1");
    harness::iniWrite(kSuiteIni, kTalloSection, "pos", "300 200 220 125");
    ASSERT_TRUE(start());
    // Timer messages posted in batches; the "Always on top" toggle posted after
    // each batch shows when the meter has worked through it.
    const int cycles = LeakCycles(), batch = 1000;
    for (int done = 0; done < cycles; done += batch) {
        const bool wasTop = harness::isTopmost(hwnd_);
        for (int i = 0; i < batch && done + i < cycles; ++i) PostMessageA(hwnd_, WM_TIMER, kTalloTimer, 0);
        PostMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_ON_TOP, 0);
        ASSERT_TRUE(harness::waitUntil([&] { return harness::isTopmost(hwnd_) != wasTop; }, 60000)) << "after " << done;
    }
    if (!harness::isTopmost(hwnd_)) SendMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_ON_TOP, 0);
    ASSERT_TRUE(process_.running());

    // A new size needs new brushes and a new font: the meter must still be able
    // to make them and paint its face at the new layout.
    const RECT outer = harness::windowRect(hwnd_);
    const int frame = (outer.bottom - outer.top) - harness::clientRect(hwnd_).bottom;
    SetWindowPos(hwnd_, nullptr, 0, 0, 260, 159 + frame, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(harness::waitUntil([&] { return harness::clientRect(hwnd_).bottom == 159; }));
    harness::bringToFront(hwnd_);
    const RECT c = harness::clientRect(hwnd_);
    const int band = (c.bottom - 19) / 4;  // 35
    const ScreenPixels screen(hwnd_);
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {c.right - 12, 5 + 2, RGB(255, 0, 0)},                   // system bar, full under Wine
        {c.right - 12, 5 + band + 3 + 2, RGB(0, 255, 0)},        // GDI
        {c.right - 12, 5 + 2 * (band + 3) + 2, RGB(0, 0, 255)},  // user
        {3, c.bottom / 2, RGB(192, 192, 192)},                   // the face
        {0, 0, RGB(255, 255, 255)},                              // the bevel
        {c.right - 1, c.bottom - 1, RGB(128, 128, 128)},
    };
    EXPECT_TRUE(harness::waitUntil([&] {
        for (const Probe& p : probes)
            if (screen.at(p.x, p.y) != p.colour) return false;
        return true;
    })) << "after "
        << cycles << " paints";
    harness::screenshot("tallo-after-cycles", hwnd_);
}

}  // namespace
