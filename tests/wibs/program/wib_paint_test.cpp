// The wib's drawings in a memory bitmap: the icon form, and list cells from
// plain values, read back pixel by pixel.
#include "wib_paint.h"

#include <gtest/gtest.h>

#include <cstring>
#include "canvas.h"
#include "list_colours.h"

namespace {

// A canvas painted light grey first, as the list erases its cells.
class Picture : public harness::Canvas {
public:
    Picture(int width, int height) : Canvas(width, height) {
        RECT all{0, 0, width, height};
        FillRect(dc(), &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    }
    using Canvas::count;
    int count(const Box& b, COLORREF colour) const { return count(RECT{b.left, b.top, b.right, b.bottom}, colour); }
};

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

TEST(WibPaint, IconFormRaisedPressedAndItsLetter) {
    for (bool pressed : {false, true}) {
        Picture p(60, 40);
        ASSERT_TRUE(p.valid());
        const Box form{10, 8, 10 + kIconWidth, 8 + kIconHeight};
        PaintIconForm(p.dc(), form, 'Q', pressed);
        EXPECT_EQ(p.at(10 + 2, 8 + 8), kIconFaceColour);
        // Pressed: dark edges at the top and left, light ones at the bottom and right.
        EXPECT_EQ(p.at(10 + 10, 8), pressed ? kBlack : kIconLightColour) << pressed;
        EXPECT_EQ(p.at(10 + 10, 8 + 23), pressed ? kIconLightColour : kBlack) << pressed;
        EXPECT_EQ(p.at(10 + 10, 8 + 11), pressed ? kBlack : kIconLightColour) << pressed;  // the groove
        EXPECT_GT(p.count(Box{10 + 12, 8 + 7, 10 + 24, 8 + 18}, kBlack), 5) << "the letter";
        EXPECT_EQ(p.at(5, 5), RGB(192, 192, 192)) << "nothing outside the form";
    }
    Picture q(60, 40), m(60, 40);
    PaintIconForm(q.dc(), Box{0, 0, kIconWidth, kIconHeight}, 'Q', false);
    PaintIconForm(m.dc(), Box{0, 0, kIconWidth, kIconHeight}, 'M', false);
    const Box letter{12, 7, 24, 18};
    int differ = 0;
    for (int y = letter.top; y < letter.bottom; ++y)
        for (int x = letter.left; x < letter.right; ++x) differ += q.at(x, y) != m.at(x, y);
    EXPECT_GT(differ, 3) << "the letter is the drive's";
}

// A solid picture standing in for one of the four list bitmaps.
BitmapInfo Solid(HDC like, COLORREF colour, int width, int height) {
    BitmapInfo b;
    b.bitmap.reset(CreateCompatibleBitmap(like, width, height));
    b.width = width;
    b.height = height;
    MemoryDC mem(like);
    SelectGuard use(mem, b.bitmap);
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    RECT all{0, 0, width, height};
    FillRect(mem, &all, brush);
    return b;
}

class WibListCell : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(picture_.valid());
        file_ = Solid(picture_.dc(), RGB(255, 0, 0), 16, 16);
        fileDown_ = Solid(picture_.dc(), RGB(0, 0, 255), 16, 16);
        folder_ = Solid(picture_.dc(), RGB(255, 255, 0), 18, 14);
        folderDown_ = Solid(picture_.dc(), RGB(0, 255, 255), 18, 14);
        LOGFONTA lf{};
        lf.lfHeight = -15;
        lf.lfWeight = 700;
        CopyText(lf.lfFaceName, "Arial");
        font_.reset(CreateFontIndirectA(&lf));
        SetListFontMetrics(geo_, 18, 7, 14);
        ComputeCellSize(geo_, DetailColumns{}, file_.width, file_.height);
    }
    ListLook look() const { return ListLook{geo_, DetailColumns{}, font_, file_, fileDown_, folder_, folderDown_}; }
    Box cell() const { return CellRect(geo_, 0, 1); }
    // The name field, right of the picture.
    Box nameField(const BitmapInfo& bmp) const {
        const Box c = cell();
        const int left = c.left + bmp.width + geo_.margin;
        return Box{left, c.top, left + geo_.nameWidth, c.bottom};
    }

    Picture picture_{400, 80};
    BitmapInfo file_, fileDown_, folder_, folderDown_;
    GdiObject<HFONT> font_;
    ListGeometry geo_;
};

TEST_F(WibListCell, AFileInItsColourAndItsPicture) {
    DirEntry e;
    e.name = "mmmm.exe";
    const COLORREF green = RGB(0, 128, 0);
    PaintListCell(picture_.dc(), cell(), look(), CellContent{e, false, false, green});
    const Box c = cell();
    EXPECT_EQ(picture_.at(c.left + 2, c.top + geo_.cellHeight / 2), RGB(255, 0, 0)) << "the raised file picture";
    EXPECT_GT(picture_.count(nameField(file_), green), 10);
    EXPECT_EQ(picture_.count(nameField(file_), kBlack), 0) << "no frame when not selected";
    EXPECT_EQ(picture_.at(c.left + 2, c.top - 2), RGB(192, 192, 192)) << "the cell above is left alone";
}

TEST_F(WibListCell, ASelectedFileIsFramedSunkenWithItsPressedPicture) {
    DirEntry e;
    e.name = "mmmm.txt";
    PaintListCell(picture_.dc(), cell(), look(), CellContent{e, false, true, RGB(0, 0, 0)});
    const Box c = cell(), name = nameField(fileDown_);
    EXPECT_EQ(picture_.at(c.left + 2, c.top + geo_.cellHeight / 2), RGB(0, 0, 255)) << "the pressed file picture";
    const int right = name.right - 5;
    // Black along the top and down the left, white down the right and along the bottom.
    EXPECT_EQ(picture_.at(name.left + 3, c.top + 2), kBlack);
    EXPECT_EQ(picture_.at(name.left, c.top + 6), kBlack);
    EXPECT_EQ(picture_.at(right, c.top + 6), kWhite);
    EXPECT_EQ(picture_.at(name.left + 3, c.bottom - 2), kWhite);
}

TEST_F(WibListCell, ADirectoryInNavyWithTheFolderPicture) {
    DirEntry e;
    e.name = "mmmmmm";
    e.attrib = kAttrDirectory;
    const COLORREF navy = RGB(ColourRed(kDirColour), ColourGreen(kDirColour), ColourBlue(kDirColour));
    for (bool selected : {false, true}) {
        PaintListCell(picture_.dc(), cell(), look(), CellContent{e, true, selected, navy});
        const Box c = cell();
        EXPECT_EQ(picture_.at(c.left + 2, c.top + geo_.cellHeight / 2), selected ? RGB(0, 255, 255) : RGB(255, 255, 0));
        EXPECT_GT(picture_.count(nameField(folder_), navy), 10) << selected;
        // A directory's frame ends further left than a file's.
        if (selected) {
            EXPECT_EQ(picture_.at(nameField(folder_).right - 10, c.top + 6), kWhite);
        }
    }
}

TEST_F(WibListCell, EraseLeavesTheListColour) {
    DirEntry e;
    e.name = "mmmm.exe";
    PaintListCell(picture_.dc(), cell(), look(), CellContent{e, false, true, RGB(0, 128, 0)});
    EraseListCell(picture_.dc(), cell());
    const Box c = cell();
    EXPECT_EQ(picture_.count(c, RGB(192, 192, 192)), c.width() * c.height());
}

TEST_F(WibListCell, TheFocusCellIsOutlinedDottedAndOthersAreNot) {
    DirEntry e;
    e.name = "mmmm.txt";
    const Box c = cell();
    const Box top{c.left, c.top, nameField(file_).right, c.top + 1};
    for (bool selected : {false, true}) {
        PaintListCell(picture_.dc(), c, look(), CellContent{e, false, selected, RGB(0, 0, 128), false});
        EXPECT_EQ(picture_.count(top, kBlack), 0) << selected;
        PaintListCell(picture_.dc(), c, look(), CellContent{e, false, selected, RGB(0, 0, 128), true});
        // Every other pixel along the top, down the left edge, and the pictures' row left alone between.
        EXPECT_EQ(picture_.count(top, kBlack), (top.width() + 1) / 2) << selected;
        EXPECT_EQ(picture_.at(c.left, c.top + 2), kBlack) << selected;
        EXPECT_NE(picture_.at(c.left + 1, c.top), kBlack) << selected;
    }
}

// Pixels that are not the background in a part of a picture.
int Ink(const Picture& p, const Box& b) { return b.width() * b.height() - p.count(b, RGB(192, 192, 192)); }

// Names with tails below the line, in list fonts of many faces and sizes, drawn as the
// list draws them: the cell, then the cell below it. The name keeps every pixel it has
// when drawn alone, with room all round.
TEST(WibListCellText, NamesWithDescendersAreDrawnWhole) {
    const char* name = "gypsy_jig.doc";
    for (const char* face : {"Arial", "Tahoma", "MS Sans Serif", "Courier New"}) {
        for (int height : {-8, -11, -13, -15, -16, -20, -27}) {
            LOGFONTA lf{};
            lf.lfHeight = height;
            lf.lfWeight = 400;
            CopyText(lf.lfFaceName, face);
            GdiObject<HFONT> font(CreateFontIndirectA(&lf));
            Picture alone(600, 100), list(600, 200);
            ASSERT_TRUE(alone.valid() && list.valid());
            TEXTMETRICA tm{};
            {
                SelectGuard use(list.dc(), font);
                GetTextMetricsA(list.dc(), &tm);
            }
            ListGeometry geo;
            SetListFontMetrics(geo, tm.tmHeight, tm.tmAveCharWidth, tm.tmMaxCharWidth);
            geo.nameWidth = 500;  // room for the whole name, so no ellipsis
            BitmapInfo bmp = Solid(list.dc(), RGB(255, 255, 255), 16, 16);
            ComputeCellSize(geo, DetailColumns{}, bmp.width, bmp.height);
            {
                SelectGuard use(alone.dc(), font);
                SetBkMode(alone.dc(), TRANSPARENT);
                SetTextColor(alone.dc(), RGB(0, 0, 0));
                TextOutA(alone.dc(), 20, 20, name, static_cast<int>(strlen(name)));
            }
            const ListLook look{geo, DetailColumns{}, font, bmp, bmp, bmp, bmp};
            DirEntry e, next;
            e.name = name;
            next.name = "mm";
            PaintListCell(list.dc(), CellRect(geo, 0, 1), look, CellContent{e, false, false, RGB(0, 0, 0)});
            PaintListCell(list.dc(), CellRect(geo, 0, 2), look, CellContent{next, false, false, RGB(0, 0, 0)});
            const Box c = CellRect(geo, 0, 1);
            const Box nameArea{c.left + bmp.width + 2 * geo.margin, c.top, c.right, CellRect(geo, 0, 2).top};
            EXPECT_GT(Ink(alone, Box{0, 0, 600, 100}), 20) << face << " " << height;
            EXPECT_EQ(Ink(list, nameArea), Ink(alone, Box{0, 0, 600, 100})) << face << " " << height;
        }
    }
}

TEST(WibPaint, ProgressBarFillsItsShareFromTheLeft) {
    const COLORREF blue = RGB(0, 0, 255), gray = RGB(192, 192, 192);
    const Box frame{10, 5, 110, 17};  // the bar inside: x 12 to 108, y 7 to 15
    struct {
        uint64_t done, steps;
        int blueColumns;
    } cases[] = {
        {0, 0, 0},
        {0, 10, 0},
        {1, 4, 24},
        {2, 4, 48},
        {4, 4, 96},
        {9, 4, 96},
        // 64-bit step counts: a 5 GiB file in 32 KiB steps, half done.
        {81920, 163840, 48},
    };
    for (const auto& c : cases) {
        Picture p(120, 24);
        PaintProgressBar(p.dc(), frame, c.done, c.steps);
        EXPECT_EQ(p.at(10, 5), kBlack) << "the frame";
        EXPECT_EQ(p.at(109, 16), kBlack);
        EXPECT_EQ(p.at(11, 10), gray) << "a gap inside the frame";
        EXPECT_EQ(p.count(Box{12, 7, 108, 15}, blue), c.blueColumns * 8) << c.done << "/" << c.steps;
        EXPECT_EQ(p.count(Box{0, 0, 120, 7}, blue) + p.count(Box{0, 15, 120, 24}, blue), 0);
        if (c.blueColumns > 0) {
            EXPECT_EQ(p.at(12, 10), blue) << "from the left edge";
        }
    }
}

}  // namespace
