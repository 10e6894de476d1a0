// The meter's drawing and its window in this process, fed with figures of the
// test's own through the replaceable measure.
#include "tallo_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "gdi_count.h"
#include "harness.h"
#include "meter_paint.h"
#include "win_guards.h"

using harness::Canvas;

namespace {

struct Pens {
    GdiObject<HPEN> light{CreatePen(PS_SOLID, 1, kLightColour)};
    GdiObject<HPEN> shadow{CreatePen(PS_SOLID, 1, kShadowColour)};
    BevelPens get() const { return BevelPens{light.get(), shadow.get()}; }
};

// Where the coloured part of a bar ends, read on the bar's top inner row
// (the text's internal leading, where no glyph draws).
int FilledUpTo(const Canvas& c, const Box& bar, COLORREF colour) {
    const int y = bar.top + 2;
    int x = bar.right - 3;
    while (x >= bar.left + 2 && c.at(x, y) != colour) --x;
    return x + 1 - (bar.left + 2);
}

void ExpectBars(const Canvas& c, const MeterLayout& m, const Readings& r) {
    struct Bar {
        const Box& box;
        int percent;
        COLORREF colour;
    } bars[] = {{m.system, r.system, kSystemColour}, {m.gdi, r.gdi, kGdiColour}, {m.user, r.user, kUserColour}};
    for (const Bar& b : bars) {
        const int f = BarFill(b.percent, b.box);
        EXPECT_EQ(FilledUpTo(c, b.box, b.colour), f) << b.percent << "%";
        // The rest of the inside is the face colour, up to the bevel.
        const int y = b.box.top + 2;
        EXPECT_EQ(c.count(y, b.box.left + 2 + f, b.box.right - 2, kFaceColour), b.box.right - 4 - b.box.left - f);
        EXPECT_EQ(c.at(b.box.left, b.box.top), kLightColour);
        EXPECT_EQ(c.at(b.box.right - 1, b.box.bottom - 1), kShadowColour);
    }
}

TEST(TalloPaint, BarsAtTheirPercentages) {
    struct Case {
        int width, height;
        Readings readings;
    } cases[] = {
        {200, 99, {85, 85, 90, 12345678}},  // red part 154 of 182
        {200, 99, {0, 0, 100, 999}},
        {320, 139, {37, 37, 64, 1000}},
    };
    Pens pens;
    for (const Case& c : cases) {
        Canvas canvas(c.width, c.height);
        const MeterLayout m = ComputeLayout(c.width, c.height);
        PaintBackground(canvas.dc(), c.width, c.height, m, pens.get());
        PaintReadings(canvas.dc(), m, c.readings, MeterFont(m.fontHeight));
        ExpectBars(canvas, m, c.readings);
        // The face and its 2-pixel raised bevel.
        EXPECT_EQ(canvas.at(0, 0), kLightColour);
        EXPECT_EQ(canvas.at(1, 1), kLightColour);
        EXPECT_EQ(canvas.at(c.width - 1, c.height - 1), kShadowColour);
        EXPECT_EQ(canvas.at(3, c.height / 2), kFaceColour);
        // Some text in the memory line, black on the face.
        EXPECT_GT(canvas.count(m.memory.top + 2 + m.fontHeight / 2, m.memory.left, m.memory.right, RGB(0, 0, 0)), 0);
    }
}

TEST(TalloPaint, ShorterMemoryTextLeavesNothingBehind) {
    Pens pens;
    const MeterLayout m = ComputeLayout(300, 99);
    Canvas longer(300, 99), shorter(300, 99);
    PaintBackground(longer.dc(), 300, 99, m, pens.get());
    PaintBackground(shorter.dc(), 300, 99, m, pens.get());
    PaintReadings(longer.dc(), m, {50, 50, 50, 123456789012ull}, MeterFont(m.fontHeight));
    PaintReadings(longer.dc(), m, {50, 50, 50, 7}, MeterFont(m.fontHeight));
    PaintReadings(shorter.dc(), m, {50, 50, 50, 7}, MeterFont(m.fontHeight));
    for (int y = m.memory.top; y < m.memory.bottom; ++y)
        for (int x = m.memory.left; x < m.memory.right; ++x)
            ASSERT_EQ(longer.at(x, y), shorter.at(x, y)) << x << "," << y;
}

// Columns of the memory line that carry text (black) pixels.
std::vector<int> InkedColumns(const Canvas& c, const Box& line) {
    std::vector<int> columns;
    for (int x = line.left + 2; x < line.right; ++x)
        for (int y = line.top + 2; y < line.bottom - 2; ++y)
            if (c.at(x, y) == RGB(0, 0, 0)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST(TalloPaint, WholeMemoryFigureFitsTheLine) {
    // Wide figures in a narrow meter are written smaller, never cut at the edges.
    Pens pens;
    for (int width : {200, 140, 320}) {
        SCOPED_TRACE(width);
        const MeterLayout m = ComputeLayout(width, 99);
        Canvas canvas(width, 99);
        PaintBackground(canvas.dc(), width, 99, m, pens.get());
        PaintReadings(canvas.dc(), m, {50, 50, 50, 24580632576ull}, MeterFont(m.fontHeight));
        const std::vector<int> ink = InkedColumns(canvas, m.memory);
        ASSERT_FALSE(ink.empty());
        EXPECT_GT(ink.front(), m.memory.left + 2);
        EXPECT_LT(ink.back(), m.memory.right - 1);
        // Centred: the margins either side differ by a few pixels at most.
        EXPECT_LE(abs((ink.front() - (m.memory.left + 2)) - (m.memory.right - 1 - ink.back())), 4);
    }
}

TEST(TalloMeasure, ReadsThisSystem) {
    const Readings r = MeasureSystem();
    for (int p : {r.system, r.gdi, r.user}) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 100);
    }
    EXPECT_EQ(r.system, r.gdi < r.user ? r.gdi : r.user);
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_GT(r.memory, 0u);
    EXPECT_LE(r.memory, status.ullTotalPhys);
}

// --- The window, with the test's figures --------------------------------------

Readings g_figures{85, 85, 90, 4096};
Readings FakeMeasure() { return g_figures; }

class TalloWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterTalloClass(GetModuleHandleA(nullptr)));
        DeleteFileA(harness::iniPath(ini_).c_str());
    }
    void TearDown() override {
        if (hwnd_) DestroyWindow(hwnd_);
        DeleteFileA(harness::iniPath(ini_).c_str());
    }
    HWND open(bool onTop) {
        MeterOptions o;
        o.settings.pos = WindowPos{40, 40, 240, 150};
        o.settings.onTop = onTop;
        o.measure = FakeMeasure;
        o.iniFile = ini_;
        hwnd_ = CreateMeter(GetModuleHandleA(nullptr), o);
        if (hwnd_) ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        return hwnd_;
    }
    // The client area as the window draws it into a memory bitmap.
    std::unique_ptr<Canvas> print() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        auto c = std::make_unique<Canvas>(r.right, r.bottom);
        SendMessageA(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(c->dc()), PRF_CLIENT);
        return c;
    }
    MeterLayout layout() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        return ComputeLayout(r.right, r.bottom);
    }
    bool checked(UINT id) const {
        return (GetMenuState(GetSystemMenu(hwnd_, FALSE), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    const char* ini_ = "tallo-window-test.ini";
    HWND hwnd_ = nullptr;
};

TEST_F(TalloWindow, ShowsWhatTheMeasureReadsAndRereadsOnTheTimer) {
    g_figures = {85, 85, 90, 4096};
    ASSERT_TRUE(open(false));
    RECT r{};
    GetClientRect(hwnd_, &r);
    EXPECT_EQ((r.bottom - 19) % 4, 0) << "client height " << r.bottom;
    ExpectBars(*print(), layout(), g_figures);

    g_figures = {12, 40, 12, 1};
    SendMessageA(hwnd_, WM_TIMER, kTalloTimer, 0);
    ExpectBars(*print(), layout(), g_figures);
}

TEST_F(TalloWindow, SystemMenuItemsAndAlwaysOnTop) {
    for (bool onTop : {true, false}) {
        ASSERT_TRUE(open(onTop));
        HMENU menu = GetSystemMenu(hwnd_, FALSE);
        char text[64] = "";
        GetMenuStringA(menu, IDM_TALLO_HIDE_CAPTION, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "Hide caption");
        GetMenuStringA(menu, IDM_TALLO_ON_TOP, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "Always on top");
        const int count = GetMenuItemCount(menu);
        ASSERT_GE(count, 3);
        EXPECT_EQ(GetMenuState(menu, count - 3, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));

        EXPECT_EQ(checked(IDM_TALLO_ON_TOP), onTop);
        EXPECT_EQ(harness::isTopmost(hwnd_), onTop);
        SendMessageA(hwnd_, WM_SYSCOMMAND, IDM_TALLO_ON_TOP, 0);
        EXPECT_EQ(checked(IDM_TALLO_ON_TOP), !onTop);
        EXPECT_EQ(harness::isTopmost(hwnd_), !onTop);
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        EXPECT_EQ(harness::iniRead(ini_, kTalloSection, "ontop"), onTop ? "0" : "1");
    }
}

// Every pen, brush and font a paint makes is deleted again: paints of the bars
// on the timer, of the face after size changes, and into another DC, with the
// objects the drawing code makes and deletes counted.
TEST_F(TalloWindow, PaintCyclesLeakNothing) {
    g_figures = {64, 70, 64, 123456789};
    ASSERT_TRUE(open(false));
    const RECT outer = harness::windowRect(hwnd_);
    harness::GdiObjectCount count;
    ASSERT_TRUE(count.installed());
    constexpr int kCycles = 300;
    for (int i = 0; i < kCycles; ++i) {
        SendMessageA(hwnd_, WM_TIMER, kTalloTimer, 0);
        if (i % 10 == 0) {
            // A new height: a new layout, the face erased and drawn again.
            const int height = outer.bottom - outer.top + (i % 20 == 0 ? 8 : 0);
            SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (i % 50 == 0) print();
    }
    EXPECT_GE(count.made(), kCycles) << "every paint makes its font, so the paints took place";
    EXPECT_EQ(count.live(), 0) << "objects left after " << kCycles << " paints";
}

}  // namespace
