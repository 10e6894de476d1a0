// The place a window comes back to, read while it is minimised or maximised,
// with a strip of the screen reserved so that the work area does not start
// at the screen's corner.
#include <gtest/gtest.h>
#include <windows.h>

#include "app_plumbing.h"
#include "window_plumbing.h"

namespace {

// Reserves a strip on the left and at the top for the life of the guard; the
// work area it found comes back on every way out of the test.
class ReservedStrip {
public:
    ReservedStrip(int left, int top) {
        saved_ = SystemParametersInfoA(SPI_GETWORKAREA, 0, &old_, 0) != FALSE;
        if (!saved_) return;
        RECT shifted = old_;
        shifted.left += left;
        shifted.top += top;
        set_ = SystemParametersInfoA(SPI_SETWORKAREA, 0, &shifted, 0) != FALSE;
    }
    ~ReservedStrip() {
        if (set_) SystemParametersInfoA(SPI_SETWORKAREA, 0, &old_, 0);
    }
    ReservedStrip(const ReservedStrip&) = delete;
    ReservedStrip& operator=(const ReservedStrip&) = delete;
    bool active() const { return saved_ && set_; }

private:
    RECT old_{};
    bool saved_ = false, set_ = false;
};

RECT WorkArea() {
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

struct Plain {
    explicit Plain(const CREATESTRUCTA&) {}
};
LRESULT Plain_Dispatch(Plain&, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK PLAINPROC(HWND h, UINT m, WPARAM w, LPARAM l) {
    return StateWindowProc<Plain, Plain_Dispatch>(h, m, w, l);
}

void Pump(int ms) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    MSG msg;
    while (static_cast<int>(end - GetTickCount()) > 0) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
    }
}

// Shows a window this way and waits until it is so.
bool ShowAndWait(HWND w, int how) {
    ShowWindow(w, how);
    for (int i = 0; i < 100; ++i) {
        Pump(20);
        const bool iconic = IsIconic(w) != FALSE, zoomed = IsZoomed(w) != FALSE;
        if (how == SW_MINIMIZE && iconic) return true;
        if (how == SW_MAXIMIZE && zoomed) return true;
        if (how == SW_RESTORE && !iconic && !zoomed) return true;
    }
    return false;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult IsRect(const RECT& got, const RECT& want) {
    if (SameRect(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.left << "," << got.top << "," << got.right << ","
                                         << got.bottom << " want " << want.left << "," << want.top << "," << want.right
                                         << "," << want.bottom;
}

TEST(RestoredFrame, IsTheScreenRectangleItComesBackToWithAShiftedWorkArea) {
    ReservedStrip strip(30, 40);
    ASSERT_TRUE(strip.active());
    ASSERT_NE(WorkArea().left, 0) << "the work area must not start at the screen's corner";
    ASSERT_NE(WorkArea().top, 0);
    ASSERT_TRUE(RegisterWindowClass(GetModuleHandleA(nullptr), WindowClassSpec{"RestoredFrameTest", PLAINPROC}));

    struct Case {
        const char* what;
        DWORD exStyle;
        int state;  // how it is shown while the routine is asked
    } cases[] = {
        {"minimised", 0, SW_MINIMIZE},
        {"maximised", 0, SW_MAXIMIZE},
        {"minimised tool window", WS_EX_TOOLWINDOW, SW_MINIMIZE},
        {"maximised tool window", WS_EX_TOOLWINDOW, SW_MAXIMIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = CreateWindowExA(c.exStyle, "RestoredFrameTest", "restored", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 210, 160,
                                 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(w);
        Pump(100);
        RECT placed{};
        GetWindowRect(w, &placed);
        EXPECT_TRUE(IsRect(RestoredFrameRect(w), placed)) << "shown normally: its rectangle now";

        ASSERT_TRUE(ShowAndWait(w, c.state));
        RECT now{};
        GetWindowRect(w, &now);
        EXPECT_FALSE(SameRect(now, placed)) << "the window has left its place, so the check means something";
        const RECT restored = RestoredFrameRect(w);
        EXPECT_TRUE(IsRect(restored, placed));

        // And that is where it really comes back to.
        ASSERT_TRUE(ShowAndWait(w, SW_RESTORE));
        GetWindowRect(w, &now);
        EXPECT_TRUE(IsRect(now, restored));
        DestroyWindow(w);
    }
}

}  // namespace
