// The clock's plate and face drawn into memory bitmaps, without a window.
#include "face_paint.h"

#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "face_layout.h"
#include "metric_time.h"
#include "suite_facts.h"
#include "win_guards.h"

using harness::Canvas;
using harness::kUnpainted;

namespace {

constexpr COLORREF kDigits = RGB(200, 0, 0);

GdiObject<HFONT> ArialFont(int height) {
    LOGFONTA description{};
    description.lfHeight = height;
    CopyText(description.lfFaceName, "Arial");
    return GdiObject<HFONT>(CreateFontIndirectA(&description));
}

RECT ClockRect(const RECT& client) {
    const Box b = ClockBox({client.left, client.top, client.right, client.bottom});
    return RECT{b.left, b.top, b.right, b.bottom};
}

// A colour on the way from the plate's grey to the digits' colour.
bool BetweenPlateAndDigits(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return r >= 192 && r <= 200 && g <= 192 && abs(g - b) <= 2;
}

// The smallest rectangle holding every pixel of this colour inside r; empty when there is none.
RECT InkBounds(const Canvas& c, const RECT& r, COLORREF colour) {
    RECT ink{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (c.at(x, y) == colour) {
                if (x < ink.left) ink.left = x;
                if (x + 1 > ink.right) ink.right = x + 1;
                if (y < ink.top) ink.top = y;
                if (y + 1 > ink.bottom) ink.bottom = y + 1;
            }
    return ink;
}

TEST(ClockPaint, FrameIsARaisedGreyPlate) {
    for (SIZE size : {SIZE{120, 40}, SIZE{87, 33}}) {
        SCOPED_TRACE(size.cx);
        const int w = size.cx, h = size.cy;
        Canvas canvas(w, h);
        PaintClockFrame(canvas.dc(), RECT{0, 0, w, h});
        const COLORREF white = kBevelLightColour, dark = kBevelDarkColour, grey = kPlateColour;
        struct Probe {
            int x, y;
            COLORREF colour;
        } probes[] = {
            {0, 0, white},     {1, 1, white},        {0, h - 2, white},    {w - 2, 0, white},
            {w - 3, 1, white}, {1, h - 3, white},    {w - 1, 0, dark},     {w - 2, h - 2, dark},
            {1, h - 1, dark},  {w - 1, h / 2, dark}, {w / 2, h - 2, dark}, {w - 1, h - 1, grey},
            {0, h - 1, grey},  {2, 2, grey},         {w / 2, h / 2, grey}, {w - 3, h - 3, grey},
        };
        for (const Probe& p : probes) EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << p.x << "," << p.y;
        // Everything is painted: no pixel is left as it was.
        EXPECT_EQ(canvas.count(RECT{0, 0, w, h}, kUnpainted), 0);
        // The bevel is two pixels and no more: the third row and column are plate.
        EXPECT_EQ(canvas.count(2, 2, w - 2, grey), w - 4);
    }
}

TEST(ClockPaint, FaceIsCentredInTheDigitsColourOnThePlate) {
    const int w = 150, h = 42;
    const RECT client{0, 0, w, h}, clock = ClockRect(client);
    GdiObject<HFONT> font = ArialFont(-24);
    ASSERT_TRUE(font.get());
    for (bool heretic : {false, true}) {
        SCOPED_TRACE(heretic ? "heretic" : "metric");
        Canvas canvas(w, h);
        PaintClockFrame(canvas.dc(), client);
        PaintClockFace(canvas.dc(), clock, font.get(), kDigits, FaceText(ClockReadingAt(12, 48, 10), heretic));
        const RECT ink = InkBounds(canvas, clock, kDigits);
        ASSERT_LT(ink.left, ink.right) << "the digits are drawn";
        // Centred, within a few pixels either way (the text has leading and trailing blanks).
        EXPECT_LE(abs((ink.left - clock.left) - (clock.right - ink.right)), 12);
        EXPECT_LE(abs((ink.top - clock.top) - (clock.bottom - ink.bottom)), 8);
        // Inside the clock rectangle only the digits' colour, the plate's grey and,
        // at the glyphs' smoothed edges, blends of the two.
        EXPECT_GT(canvas.count(clock, kDigits), 40);
        EXPECT_GT(canvas.count(clock, kPlateColour), canvas.count(clock, kDigits));
        for (int y = clock.top; y < clock.bottom; ++y)
            for (int x = clock.left; x < clock.right; ++x)
                ASSERT_TRUE(BetweenPlateAndDigits(canvas.at(x, y))) << x << "," << y;
        // The bevel is left as the frame drew it.
        EXPECT_EQ(canvas.at(0, 0), kBevelLightColour);
        EXPECT_EQ(canvas.at(1, h / 2), kBevelLightColour);
        EXPECT_EQ(canvas.at(w - 1, h / 2), kBevelDarkColour);
        EXPECT_EQ(canvas.at(w / 2, h - 2), kBevelDarkColour);
    }
}

TEST(ClockPaint, FaceStaysInsideTheClockRectangle) {
    // A text far wider than the clock is cut at its edges, not drawn over the bevel.
    const int w = 60, h = 40;
    const RECT client{0, 0, w, h}, clock = ClockRect(client);
    GdiObject<HFONT> font = ArialFont(-30);
    Canvas canvas(w, h);
    PaintClockFace(canvas.dc(), clock, font.get(), kDigits, " 88888888888  ");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= clock.left && x < clock.right && y >= clock.top && y < clock.bottom;
            if (!inside) {
                ASSERT_EQ(canvas.at(x, y), kUnpainted) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(canvas.count(clock, kUnpainted), 0) << "the whole clock rectangle is covered";
}

TEST(ClockPaint, AShorterTextLeavesNothingOfTheLongerOne) {
    const int w = 160, h = 42;
    const RECT client{0, 0, w, h}, clock = ClockRect(client);
    GdiObject<HFONT> font = ArialFont(-24);
    Canvas over(w, h), fresh(w, h);
    PaintClockFrame(over.dc(), client);
    PaintClockFrame(fresh.dc(), client);
    PaintClockFace(over.dc(), clock, font.get(), kDigits, FaceText(ClockReadingAt(23, 59, 59), true));
    PaintClockFace(over.dc(), clock, font.get(), kDigits, " 1  ");
    PaintClockFace(fresh.dc(), clock, font.get(), kDigits, " 1  ");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) ASSERT_EQ(over.at(x, y), fresh.at(x, y)) << x << "," << y;
    }
}

}  // namespace
