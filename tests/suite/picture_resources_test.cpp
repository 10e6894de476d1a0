// The pictures a program gets from its text pictures: a bitmap, an icon and
// a cursor built into this test's own resources, loaded and drawn.
#include <gtest/gtest.h>
#include <windows.h>

#include "canvas.h"
#include "win_guards.h"

using harness::Canvas;
using harness::kUnpainted;

namespace {

// The bitmap and the cursor are found by number and the icon by name, so these must agree with the
// test's resource script.
constexpr int kBitmapId = 7;
constexpr int kCursorId = 9;
constexpr char kIconName[] = "testicon";

// A bitmap can be read with GetPixel only while it is selected into a memory DC. The guard is
// declared last and so is destroyed first, before the DC goes.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    WindowDC screen(nullptr);
    MemoryDC memory(screen);
    SelectGuard select(memory, bitmap);
    return GetPixel(memory, x, y);
}

TEST(PictureResources, BitmapHasItsScaledSizeAndColours) {
    GdiObject<HBITMAP> bitmap(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kBitmapId)));
    ASSERT_TRUE(bitmap.get());
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bitmap.get(), sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 4);
    const COLORREF rows[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                 {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128)}};
    // Each picture cell becomes a block of 2 by 2 pixels, hence the halved indexes: pixel (3, 2)
    // is checked against rows[1][1], black.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelOf(bitmap.get(), x, y), rows[y / 2][x / 2]) << x << "," << y;
}

TEST(PictureResources, IconIsPaddedToItsSizeAndClearWhereTransparent) {
    // Loaded without LR_SHARED, so the icon belongs to the test and is destroyed after drawing.
    // The cursor below comes from LoadCursorA, which shares it, and must not be destroyed.
    HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), kIconName, IMAGE_ICON, 32, 32, 0));
    ASSERT_TRUE(icon);
    Canvas canvas(32, 32);
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL));
    DestroyIcon(icon);
    // Several probes sit on both sides of an edge: 12 and 13, then 16 and 17, bound a clear gap in
    // the top row, and columns 30 and 31 lie in the padding.
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {0, 0, RGB(255, 255, 0)},  {12, 0, RGB(255, 255, 0)}, {13, 0, kUnpainted},     {16, 0, kUnpainted},
        {17, 0, RGB(255, 255, 0)}, {29, 2, RGB(255, 255, 0)}, {15, 1, RGB(0, 0, 128)}, {29, 1, RGB(0, 0, 128)},
        {30, 0, kUnpainted},       {31, 1, kUnpainted},       {0, 3, kUnpainted},      {31, 31, kUnpainted},
    };
    for (const Probe& p : probes) EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(PictureResources, CursorHasItsHotSpotAndItsBlackAndWhite) {
    HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kCursorId));
    ASSERT_TRUE(cursor);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    // GetIconInfo creates new bitmaps that the caller has to delete; the guards take them over at
    // once.
    GdiObject<HBITMAP> mask(info.hbmMask), colour(info.hbmColor);
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 2u);
    EXPECT_EQ(info.yHotspot, 0u);
    Canvas canvas(32, 32);
    // DrawIconEx ignores the hot spot, so the probes use the picture's own coordinates, and the
    // first one, (2, 0), is the hot spot itself.
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, cursor, 32, 32, 0, nullptr, DI_NORMAL));
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {2, 0, RGB(0, 0, 0)},  {3, 1, RGB(0, 0, 0)},   {4, 4, RGB(255, 255, 255)}, {5, 5, RGB(255, 255, 255)},
        {2, 10, RGB(0, 0, 0)}, {12, 10, RGB(0, 0, 0)}, {0, 0, kUnpainted},         {4, 0, kUnpainted},
        {14, 10, kUnpainted},  {20, 20, kUnpainted},
    };
    for (const Probe& p : probes) EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << p.x << "," << p.y;
}

}  // namespace
