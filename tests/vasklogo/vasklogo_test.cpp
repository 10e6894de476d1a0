// The splash as the user sees it: the real program, its window and the mouse.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "win_guards.h"

namespace {

constexpr char kClass[] = "vasklogo";

// The program's own bitmap resource 100.
GdiObject<HBITMAP> LoadLogo() {
    // Mapping the program as a data file gives access to its resources without running its code.
    // The result is an empty guard if the file cannot be mapped.
    const std::string exe = harness::binDir() + "\\vasklogo.exe";
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return GdiObject<HBITMAP>();
    GdiObject<HBITMAP> logo(static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(100), IMAGE_BITMAP, 0, 0, 0)));
    // The module can go before the bitmap is used: LoadImageA without LR_SHARED makes a bitmap of
    // its own, which the guard owns.
    FreeLibrary(module);
    return logo;
}

// The logo's size, read from its bitmap.
SIZE LogoSize() {
    GdiObject<HBITMAP> logo = LoadLogo();
    // Zeroed first, so a logo that fails to load gives a size of 0 by 0, which the caller's
    // assertions reject.
    BITMAP info{};
    if (logo.get()) GetObjectA(logo.get(), sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// Each test gets a fresh fixture with one process and one window. The window helpers rely on
// hwnd_, so start() has to succeed before they are used.
class VaskLogo : public ::testing::Test {
protected:
    HWND start(const std::string& arguments) {
        if (!process_.start("vasklogo.exe", arguments)) return nullptr;
        hwnd_ = process_.waitWindow(kClass);
        if (hwnd_) harness::waitUntil([&] { return IsWindowVisible(hwnd_) != FALSE; });
        return hwnd_;
    }
    bool endsWithCodeZero(int timeoutMs) {
        // Starts as a failure, so only an exit code really read as 0 passes.
        DWORD code = 1;
        return process_.waitExit(timeoutMs, &code) && code == 0;
    }
    void clickCentre(int button) {
        RECT r{};
        GetClientRect(hwnd_, &r);
        const POINT p = harness::clientToScreen(hwnd_, r.right / 2, r.bottom / 2);
        harness::mouseClick(p.x, p.y, button);
    }
    harness::Process process_;
    HWND hwnd_ = nullptr;
};

TEST_F(VaskLogo, CentredBorderOnlyWindowOfTheLogosSize) {
    const SIZE logo = LogoSize();
    ASSERT_GT(logo.cx, 2);
    ASSERT_GT(logo.cy, 0);
    ASSERT_TRUE(start("0"));
    RECT r{};
    GetWindowRect(hwnd_, &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - logo.cx) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - logo.cy) / 2);
    EXPECT_EQ(r.right - r.left, logo.cx);
    EXPECT_EQ(r.bottom - r.top, logo.cy + 1);
    const LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a window with just a border shares one
    // of its bits. Only the whole mask tells a caption.
    EXPECT_NE(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_BORDER);
    char title[32] = "";
    GetWindowTextA(hwnd_, title, sizeof title);
    EXPECT_STREQ(title, "Vask Logo");
    harness::pumpFor(300);
    harness::screenshot("vasklogo", hwnd_);
}

TEST_F(VaskLogo, ShowsTheLogoFromItsThirdColumnOn) {
    GdiObject<HBITMAP> logo = LoadLogo();
    ASSERT_TRUE(logo.get());
    ASSERT_TRUE(start("0"));
    harness::bringToFront(hwnd_);
    harness::pumpFor(300);
    RECT client{};
    GetClientRect(hwnd_, &client);
    // A null window stands for the whole screen, hence the client positions turned into screen
    // coordinates below.
    WindowDC screen(nullptr);
    MemoryDC memory(screen);
    SelectGuard select(memory, logo.get());
    // Each client pixel is the logo's pixel two columns further right.
    int compared = 0, same = 0, sameUnshifted = 0;
    for (int y : {0, static_cast<int>(client.bottom / 2), static_cast<int>(client.bottom - 1)}) {
        for (int x = 0; x < client.right; ++x) {
            const POINT at = harness::clientToScreen(hwnd_, x, y);
            const COLORREF shown = GetPixel(screen, at.x, at.y);
            ++compared;
            // With a one-pixel border on each side, a logo 240 wide leaves 238 client columns, so
            // x + 2 runs from 2 to 239, the bitmap's last column.
            same += shown == GetPixel(memory, x + 2, y);
            sameUnshifted += shown == GetPixel(memory, x, y);
        }
    }
    EXPECT_EQ(same, compared);
    EXPECT_LT(sameUnshifted, compared) << "the rows checked tell a shifted copy from a plain one";
}

TEST_F(VaskLogo, ClosesItselfAfterTheGivenSeconds) {
    // Timing starts when the window is made and is checked once a second: two
    // seconds end the logo after more than two seconds, and within a timer
    // period (and a second's grace for the program to end) of that.
    const DWORD started = GetTickCount();
    ASSERT_TRUE(start("2"));
    const DWORD shown = GetTickCount();
    EXPECT_TRUE(process_.running());
    EXPECT_TRUE(endsWithCodeZero(8000));
    const DWORD ended = GetTickCount();
    // The lower bound counts from before the launch and the upper from after the window was found,
    // so startup time cannot fail either. Unsigned subtraction stays right when the tick count
    // wraps.
    EXPECT_GE(ended - started, 2000u) << "not before the seconds given";
    EXPECT_LE(ended - shown, 4000u) << "no later than the check after them";
}

TEST_F(VaskLogo, WithoutLimitStaysUntilClicked) {
    struct Case {
        const char* argument;
        // "-3" counts as no limit, like "0"; "600" shows that a click also ends a logo with time
        // left.
        int button;  // 0 left, 1 right
    } cases[] = {{"0", 0}, {"-3", 1}, {"600", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        ASSERT_TRUE(start(c.argument));
        // Past the first checks of the one-second timer: still there.
        harness::pumpFor(2200);
        ASSERT_TRUE(process_.running());
        harness::bringToFront(hwnd_);
        clickCentre(c.button);
        EXPECT_TRUE(endsWithCodeZero(3000));
        // Readies the shared process_ for the next case's start.
        process_.stop();
    }
}

TEST_F(VaskLogo, DoubleClickClosesIt) {
    ASSERT_TRUE(start("600"));
    harness::bringToFront(hwnd_);
    // Sent directly, because the first click of a real double click would already close the
    // window.
    SendMessageA(hwnd_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_TRUE(endsWithCodeZero(3000));
}

TEST_F(VaskLogo, SecondStartEndsAtOnceAndShowsNothing) {
    // Without a limit the first logo cannot run out while the second starts, so the second always
    // meets a running one.
    ASSERT_TRUE(start("0"));
    harness::Process second;
    ASSERT_TRUE(second.start("vasklogo.exe", "5"));
    DWORD code = 1;
    ASSERT_TRUE(second.waitExit(5000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(harness::findWindow(kClass, second.pid()), nullptr);
    EXPECT_TRUE(process_.running());
}

}  // namespace
