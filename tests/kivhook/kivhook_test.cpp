// The hooks at work: real input through SendInput, the real desktop window,
// mulp running, and a spy hook in every process that sees what reaches each
// program. The mouse hook's host is this test process, installing it the way
// the host does.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app_plumbing.h"
#include "harness.h"
#include "hook_client.h"
#include "kivhook.h"
#include "message_spy.h"
#include "suite.h"
#include "test_windows.h"

namespace {

constexpr char kPlainClass[] = "KivHookTestPlain";

// A hook procedure as other processes find it: its address in its own library.
// Named through an import library, it would be this program's jump to it,
// which means nothing in another process.
HOOKPROC SpyProcedure() {
    return reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("message_spy.dll"), "SPYGETMESSAGEPROC")));
}

// The spy for one test, seeing every button and key message taken from any queue.
class Spy {
public:
    Spy() : hook_(SetWindowsHookExA(WH_GETMESSAGE, SpyProcedure(), GetModuleHandleA("message_spy.dll"), 0)) {
        SpyClear();
    }
    ~Spy() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    Spy(const Spy&) = delete;
    Spy& operator=(const Spy&) = delete;
    bool installed() const { return hook_ != nullptr; }

    // How many `message`s reached `window` (any window when null) with this wParam (any when -1).
    int count(UINT message, HWND window = nullptr, WPARAM wParam = static_cast<WPARAM>(-1)) const {
        int n = 0;
        SpiedMessage m{};
        for (LONG i = 0; SpyMessage(i, &m); ++i)
            if (m.message == message && (!window || m.window == window) &&
                (wParam == static_cast<WPARAM>(-1) || m.wParam == wParam))
                ++n;
        return n;
    }
    // Every button message that reached a window.
    int buttons(HWND window) const {
        int n = 0;
        for (UINT msg = WM_LBUTTONDOWN; msg <= WM_MBUTTONDBLCLK; ++msg) n += count(msg, window);
        return n;
    }
    // Every key message, of any program, for one key.
    int keys(WPARAM key) const {
        int n = 0;
        for (UINT msg = WM_KEYFIRST; msg <= WM_KEYLAST; ++msg) n += count(msg, nullptr, key);
        return n;
    }

private:
    HHOOK hook_;
};

// A plain, ordinary (not topmost) top-level window of this process.
HWND CreatePlainWindow(int x, int y, int width, int height) {
    WindowClassSpec spec;
    spec.name = kPlainClass;
    spec.proc = DefWindowProcA;
    spec.background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    if (!RegisterWindowClass(GetModuleHandleA(nullptr), spec)) return nullptr;
    return CreateWindowExA(0, kPlainClass, "plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

// True when `a` is in front of `b` in the z-order of top-level windows.
bool InFront(HWND a, HWND b) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == a) return true;
        if (w == b) return false;
    }
    return false;
}

std::vector<uint16_t> Codes(const std::vector<harness::ReceivedMessage>& log) {
    std::vector<uint16_t> codes;
    for (const auto& m : log) codes.push_back(m.code);
    return codes;
}

// A key held down for a scope and let go on every way out, so that no test
// leaves the next one a key that is still down.
class HeldKey {
public:
    explicit HeldKey(WORD vk) : vk_(vk) { harness::keyDown(vk_); }
    ~HeldKey() { harness::keyUp(vk_); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    void repeat() const { harness::keyDown(vk_); }

private:
    WORD vk_;
};

// The lines of another process's list box (which answers there in UTF-16).
std::vector<std::string> ListBoxLines(HWND list) {
    std::vector<std::string> lines;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t wide[512] = L"";
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) >= 512) continue;
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
        char line[1024] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, line, sizeof line, nullptr, nullptr);
        lines.push_back(line);
    }
    return lines;
}

// A point of the screen where nothing but the desktop window is.
POINT BareDesktopPoint() { return POINT{900, 800}; }

void WaitOutDoubleClicks() { harness::pumpFor(static_cast<int>(GetDoubleClickTime()) + 100); }

// The library is found where the programs find it, beside them.
class BesideThePrograms : public ::testing::Environment {
public:
    void SetUp() override { SetDllDirectoryA(harness::binDir().c_str()); }
};
const auto* const g_besideThePrograms = ::testing::AddGlobalTestEnvironment(new BesideThePrograms);

// --- The mouse hook ---------------------------------------------------------

class DesktopClicks : public ::testing::Test {
protected:
    void SetUp() override {
        harness::requireScratchPrefix();
        harness::TestWindowOptions options;
        options.rect = RECT{1100, 20, 1220, 110};
        host_ = harness::createTestWindow(options);
        ASSERT_TRUE(host_.hwnd);
        ASSERT_TRUE(spy_.installed());
        point_ = BareDesktopPoint();
        // Wine answers null for the bare desktop where Windows names the desktop window.
        const HWND there = WindowFromPoint(point_);
        ASSERT_TRUE(there == nullptr || there == GetDesktopWindow()) << "the point is not bare desktop";
        WaitOutDoubleClicks();
    }
    void TearDown() override {
        hook_.reset();
        DestroyWindow(host_.hwnd);
    }
    void installHook() {
        hook_ = std::make_unique<KivMouseHook>(host_.hwnd);
        ASSERT_TRUE(hook_->installed()) << hook_->error();
    }
    // Clears what the host and the spy saw so far.
    void clear() {
        harness::clearReceivedLog(host_.hwnd);
        SpyClear();
    }
    std::vector<harness::ReceivedMessage> hostLog() const { return harness::receivedLog(host_.hwnd); }

    harness::TestWindow host_;
    Spy spy_;
    std::unique_ptr<KivMouseHook> hook_;
    POINT point_{};
};

TEST_F(DesktopClicks, PressesAndReleasesReachTheHostAsCodesAndNeverTheDesktop) {
    installHook();
    HWND desktop = GetDesktopWindow();
    const struct {
        const char* what;
        int button;
        std::vector<uint16_t> codes;
        UINT passedDown, passedUp;  // what the desktop gets instead, or 0
    } cases[] = {
        {"left", 0, {UMC_DESK_LDOWN, UMC_DESK_LUP}, 0, 0},
        {"right", 1, {UMC_DESK_RDOWN, UMC_DESK_RUP}, 0, 0},
        {"middle: passed on", 2, {}, WM_MBUTTONDOWN, WM_MBUTTONUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        harness::mouseClick(point_.x, point_.y, c.button);
        if (c.passedDown) {
            EXPECT_TRUE(harness::waitUntil([&] { return spy_.count(c.passedUp, desktop) == 1; }));
            EXPECT_EQ(spy_.count(c.passedDown, desktop), 1);
        } else {
            EXPECT_TRUE(harness::waitUntil([&] { return hostLog().size() >= c.codes.size(); }));
        }
        harness::pumpFor(200);
        const auto log = hostLog();
        EXPECT_EQ(Codes(log), c.codes);
        for (const auto& m : log) EXPECT_EQ(m.lParam, SuitePackPoint(point_)) << "code " << m.code;
        if (!c.passedDown) {
            EXPECT_EQ(spy_.buttons(desktop), 0) << "the desktop saw the click";
        }
        WaitOutDoubleClicks();
    }
}

TEST_F(DesktopClicks, ADoubleClickGoesOnToTheDesktop) {
    installHook();
    HWND desktop = GetDesktopWindow();
    clear();
    harness::mouseDoubleClick(point_.x, point_.y);
    ASSERT_TRUE(harness::waitUntil([&] { return spy_.count(WM_LBUTTONDBLCLK, desktop) == 1; }))
        << "the double click did not reach the desktop";
    harness::pumpFor(200);
    // The presses and releases around it are still the host's.
    EXPECT_EQ(Codes(hostLog()), (std::vector<uint16_t>{UMC_DESK_LDOWN, UMC_DESK_LUP, UMC_DESK_LUP}));
    EXPECT_EQ(spy_.count(WM_LBUTTONDOWN, desktop) + spy_.count(WM_LBUTTONUP, desktop), 0);
}

TEST_F(DesktopClicks, AClickOnAnotherWindowIsLeftAlone) {
    installHook();
    harness::TestWindowOptions options;
    options.rect = RECT{700, 600, 820, 690};
    harness::TestWindow other = harness::createTestWindow(options);
    ASSERT_TRUE(other.hwnd);
    harness::pumpFor(100);
    clear();
    const POINT p = harness::clientToScreen(other.hwnd, 30, 30);
    harness::mouseClick(p.x, p.y);
    EXPECT_TRUE(harness::waitUntil([&] { return spy_.count(WM_LBUTTONUP, other.hwnd) == 1; }));
    EXPECT_EQ(spy_.count(WM_LBUTTONDOWN, other.hwnd), 1);
    harness::pumpFor(200);
    EXPECT_TRUE(hostLog().empty());
    DestroyWindow(other.hwnd);
}

TEST_F(DesktopClicks, UntilTheHostHandsOverItsWindowEveryClickGoesOn) {
    // The hook in place, the library's stored host still 0.
    KivHookLibrary library;
    ASSERT_TRUE(library) << library.error();
    auto* setData = library.find<decltype(SETKIVHOOKDATA)>("SETKIVHOOKDATA");
    auto* proc = library.find<HookProcedure>("KIVMOUSEPROC");
    ASSERT_TRUE(setData && proc);
    setData(nullptr, nullptr);
    HHOOK hook = SetWindowsHookExA(WH_MOUSE, proc, library.module(), 0);
    ASSERT_TRUE(hook);
    clear();
    harness::mouseClick(point_.x, point_.y);
    HWND desktop = GetDesktopWindow();

    EXPECT_TRUE(harness::waitUntil([&] { return spy_.count(WM_LBUTTONUP, desktop) == 1; }));
    EXPECT_EQ(spy_.count(WM_LBUTTONDOWN, desktop), 1);
    EXPECT_TRUE(hostLog().empty());
    UnhookWindowsHookEx(hook);
}

// --- mulp, the keyboard and shell hooks -----------------------------------------

class MulpHooksAtWork : public ::testing::Test {
protected:
    void SetUp() override {
        harness::requireScratchPrefix();
        WritePrivateProfileStringA("mulp", nullptr, nullptr, harness::iniPath("kiv.ini").c_str());
        ASSERT_TRUE(spy_.installed());
        // In front of mulp's window, over the whole of it.
        plain_ = CreatePlainWindow(10, 380, 520, 340);
        ASSERT_TRUE(plain_);
    }
    void TearDown() override {
        mulp_.stop();
        DestroyWindow(plain_);
        WritePrivateProfileStringA("mulp", nullptr, nullptr, harness::iniPath("kiv.ini").c_str());
    }

    void startMulp(const char* hotKey = nullptr, const char* ctrl = nullptr) {
        if (hotKey) harness::iniWrite("kiv.ini", "mulp", "hotKey", hotKey);
        if (ctrl) harness::iniWrite("kiv.ini", "mulp", "hotKeyCtrl", ctrl);
        ASSERT_TRUE(mulp_.start("mulp.exe"));
        window_ = mulp_.waitWindow("mulp");
        ASSERT_TRUE(window_);
        ASSERT_TRUE(harness::waitUntil([&] { return logHas("Hooks installed"); })) << logText();
        harness::bringToFront(plain_);
        ASSERT_TRUE(harness::waitUntil([&] { return InFront(plain_, window_); }));
        SpyClear();
    }

    std::vector<std::string> log() const { return ListBoxLines(harness::child(window_, "ListBox")); }
    std::string logText() const {
        std::string all;
        for (const std::string& line : log()) all += line + "\n";
        return all;
    }
    bool logHas(const std::string& text) const { return logText().find(text) != std::string::npos; }
    // The index of the first log line that begins with `start`, or -1.
    int logLine(const std::string& start) const {
        const std::vector<std::string> lines = log();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    bool mulpInFront() const { return InFront(window_, plain_); }
    // Waits long enough for a raise to show, then says whether mulp stayed behind.
    bool staysBehind() {
        harness::pumpFor(400);
        return InFront(plain_, window_);
    }

    Spy spy_;
    HWND plain_ = nullptr;
    harness::Process mulp_;
    HWND window_ = nullptr;
};

TEST_F(MulpHooksAtWork, F12BringsMulpToTheTopAndReachesNoProgram) {
    startMulp();
    EXPECT_TRUE(logHas("Hooks installed; hot key F12")) << logText();
    // Another key goes where keys go: the spy sees it.
    harness::keyPress(VK_F11);
    EXPECT_TRUE(harness::waitUntil([&] { return spy_.count(WM_KEYDOWN, plain_, VK_F11) == 1; }));
    harness::keyPress(VK_F12);
    EXPECT_TRUE(harness::waitUntil([&] { return mulpInFront(); }));
    harness::pumpFor(200);
    EXPECT_EQ(spy_.keys(VK_F12), 0) << "a program received F12";
    harness::screenshot("mulp-raised");
}

TEST_F(MulpHooksAtWork, NeedingCtrlF12AloneIsSwallowedAndCtrlF12Acts) {
    startMulp(nullptr, "1");
    EXPECT_TRUE(logHas("hot key Ctrl+F12")) << logText();
    harness::keyPress(VK_F12);
    EXPECT_TRUE(staysBehind());
    EXPECT_EQ(spy_.keys(VK_F12), 0);
    harness::keyPress(VK_F12, {VK_CONTROL});
    EXPECT_TRUE(harness::waitUntil([&] { return mulpInFront(); }));
    EXPECT_EQ(spy_.keys(VK_F12), 0);
    EXPECT_GT(spy_.keys(VK_CONTROL), 0) << "Ctrl itself goes on";
}

TEST_F(MulpHooksAtWork, CtrlHeldLongEnoughToRepeatStillCounts) {
    startMulp(nullptr, "1");
    {
        HeldKey ctrl(VK_CONTROL);
        for (int i = 0; i < 3; ++i) ctrl.repeat();
        harness::keyPress(VK_F12);
    }
    EXPECT_TRUE(harness::waitUntil([&] { return mulpInFront(); }));
}

TEST_F(MulpHooksAtWork, AHeldHotKeyActsOnceAndItsRepeatsAreSwallowed) {
    startMulp();
    // Wine takes the key states from X at a change of focus, and X never saw
    // these synthetic keys: a focus event still on its way (the windows of an
    // earlier test going) lets the held key go. Such an attempt cannot show a
    // repeat, so it is made again.
    bool held = false;
    for (int attempt = 0; attempt < 3 && !held; ++attempt) {
        HeldKey f12(VK_F12);
        ASSERT_TRUE(harness::waitUntil([&] { return mulpInFront(); }));
        harness::bringToFront(plain_);
        ASSERT_TRUE(harness::waitUntil([&] { return InFront(plain_, window_); }));
        harness::pumpFor(200);
        held = (GetAsyncKeyState(VK_F12) & 0x8000) != 0;
        if (!held) {
            fprintf(stderr, "attempt %d: Wine let the held key go, so again\n", attempt + 1);
            continue;
        }
        f12.repeat();
        EXPECT_TRUE(staysBehind());
    }
    ASSERT_TRUE(held) << "Wine let the held key go in every attempt";
    harness::pumpFor(100);
    EXPECT_EQ(spy_.keys(VK_F12), 0);
}

TEST_F(MulpHooksAtWork, AnUnsoundHotKeyInKivIniIsNamedAndF12Taken) {
    startMulp("abc");
    EXPECT_TRUE(logHas("kiv.ini [mulp]: hotKey=\"abc\" is not a key code from 1 to 254, F12 taken")) << logText();
    EXPECT_TRUE(logHas("hot key F12")) << logText();
    harness::keyPress(VK_F12);
    EXPECT_TRUE(harness::waitUntil([&] { return mulpInFront(); }));
}

TEST_F(MulpHooksAtWork, AWindowMadeAndClosedGives300Then301WithItsHandle) {
    startMulp();
    HWND made = CreatePlainWindow(600, 100, 200, 100);
    ASSERT_TRUE(made);
    char handle[32];
    snprintf(handle, sizeof handle, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(made)));
    DestroyWindow(made);
    const std::string created = std::string("300 created ") + handle + " \"" + kPlainClass + "\"";
    const std::string destroyed = std::string("301 destroyed ") + handle + " \"" + kPlainClass + "\"";
    ASSERT_TRUE(harness::waitUntil([&] { return logLine(destroyed) >= 0; })) << logText();
    EXPECT_GE(logLine(created), 0) << logText();
    EXPECT_LT(logLine(created), logLine(destroyed));
}

TEST(MulpAlone, WithoutTheLibraryBesideItSaysSoAndRuns) {
    const std::string dir = harness::scratchDir("mulp-alone");
    ASSERT_TRUE(CopyFileA((harness::binDir() + "\\mulp.exe").c_str(), (dir + "\\mulp.exe").c_str(), FALSE));
    {
        harness::Process mulp;
        ASSERT_TRUE(mulp.startPath(dir + "\\mulp.exe"));
        HWND window = mulp.waitWindow("mulp");
        ASSERT_TRUE(window);
        HWND list = harness::child(window, "ListBox");
        ASSERT_TRUE(harness::waitUntil([&] { return !ListBoxLines(list).empty(); }));
        EXPECT_EQ(ListBoxLines(list)[0].rfind("No hooks: Could not load kivhook.dll", 0), 0u) << ListBoxLines(list)[0];
    }
    harness::removeTree(dir);
}

TEST(KeyboardHookAlone, WithoutMulpsWindowTheHotKeyGoesOn) {
    harness::requireScratchPrefix();
    Spy spy;
    ASSERT_TRUE(spy.installed());
    HWND plain = CreatePlainWindow(10, 380, 520, 340);
    ASSERT_TRUE(plain);
    KivHookLibrary library;
    ASSERT_TRUE(library) << library.error();
    auto* setData = library.find<decltype(SETMULPHOOKDATA)>("SETMULPHOOKDATA");
    auto* setHotKey = library.find<decltype(SETHOTKEY)>("SETHOTKEY");
    auto* proc = library.find<HookProcedure>("MULPKEYBOARDPROC");
    ASSERT_TRUE(setData && setHotKey && proc);
    setHotKey(VK_F12, 0, 0);
    setData(nullptr, nullptr, nullptr);
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, proc, library.module(), 0);
    ASSERT_TRUE(hook);
    harness::bringToFront(plain);
    SpyClear();
    harness::keyPress(VK_F12);
    EXPECT_TRUE(harness::waitUntil([&] { return spy.count(WM_KEYDOWN, plain, VK_F12) == 1; }));
    UnhookWindowsHookEx(hook);
    DestroyWindow(plain);
}

// --- One copy of the state for every process ------------------------------------

TEST_F(MulpHooksAtWork, WhatMulpHandedOverInItsProcessIsSeenInThisOne) {
    startMulp();
    // This process's own mapping of the library: mulp's window is there.
    KivHookLibrary library;
    ASSERT_TRUE(library) << library.error();
    auto* shellProc = library.find<HookProcedure>("MULPSHELLPROC");
    ASSERT_TRUE(shellProc);
    shellProc(HSHELL_WINDOWCREATED, reinterpret_cast<WPARAM>(plain_), 0);
    char line[96];
    snprintf(line, sizeof line, "300 created 0x%llx \"%s\"",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(plain_)), kPlainClass);
    EXPECT_TRUE(harness::waitUntil([&] { return logHas(line); })) << logText();
}

}  // namespace
