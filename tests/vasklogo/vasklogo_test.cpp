// The splash as the user sees it: the real program, its window and the mouse.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "win_guards.h"

namespace {

constexpr char kClass[] = "vasklogo";

// The logo's size, read from the program's own bitmap resource.
SIZE logoSize() {
    const std::string exe = harness::binDir() + "\\vasklogo.exe";
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return SIZE{0, 0};
    GdiObject<HBITMAP> logo(static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(100), IMAGE_BITMAP, 0, 0, 0)));
    BITMAP info{};
    if (logo.get()) GetObjectA(logo.get(), sizeof info, &info);
    FreeLibrary(module);
    return SIZE{info.bmWidth, info.bmHeight};
}

class VaskLogo : public ::testing::Test {
protected:
    HWND start(const std::string& arguments) {
        if (!process_.start("vasklogo.exe", arguments)) return nullptr;
        hwnd_ = process_.waitWindow(kClass);
        if (hwnd_) harness::waitUntil([&] { return IsWindowVisible(hwnd_) != FALSE; });
        return hwnd_;
    }
    bool endsWithCodeZero(int timeoutMs) {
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
    const SIZE logo = logoSize();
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
    EXPECT_NE(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_BORDER);
    char title[32] = "";
    GetWindowTextA(hwnd_, title, sizeof title);
    EXPECT_STREQ(title, "Vask Logo");
    harness::pumpFor(300);
    harness::screenshot("vasklogo", hwnd_);
}

TEST_F(VaskLogo, ClosesItselfAfterTheGivenSeconds) {
    ASSERT_TRUE(start("1"));
    EXPECT_TRUE(process_.running());
    EXPECT_TRUE(endsWithCodeZero(5000));
}

TEST_F(VaskLogo, WithoutLimitStaysUntilClicked) {
    struct Case {
        const char* argument;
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
        process_.stop();
    }
}

TEST_F(VaskLogo, DoubleClickClosesIt) {
    ASSERT_TRUE(start("600"));
    harness::bringToFront(hwnd_);
    SendMessageA(hwnd_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_TRUE(endsWithCodeZero(3000));
}

TEST_F(VaskLogo, SecondStartEndsAtOnceAndShowsNothing) {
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
