// Layout arithmetic of the list, the icon form and the bars.
#include <gtest/gtest.h>

#include "wib_geometry.h"

namespace {

// Checks the pixel arithmetic behind the list, the icon and the bars with fixed numbers, so no
// window or font is needed. A ListGeometry carries the shared state: font metrics fill in text
// height, column widths and margin, the cell size is derived from those, and the scroll range then
// sets mode, rows and columns. Hit testing, scrolling and focus moves read that result. Tests of
// the later stages fill in the fields by hand, so a failure there points at one function rather
// than at the chain before it.
TEST(ListFontMetrics, CharacterWidthWidensByTheSpreadOfTheFont) {
    struct Case {
        int average, maximum, expected;
    } cases[] = {
        {7, 9, 9},    // spread 2: added whole
        {7, 10, 8},   // 3 -> 1
        {7, 12, 9},   // 5 -> 2
        {7, 13, 8},   // 6 -> 1
        {7, 27, 12},  // 20 -> 5
    };
    // The added width does not rise steadily with the spread: 5 adds 2 while 6 adds 1. The
    // neighbouring cases pin the point where the divisor changes.
    for (const Case& c : cases)
        EXPECT_EQ(ListCharWidth(c.average, c.maximum), c.expected) << c.average << "/" << c.maximum;
}

TEST(ListFontMetrics, ColumnsAndMarginFollowTheFont) {
    ListGeometry g;
    // The widths are whole multiples of the character width 8: 12 for the name, 10 for size and
    // date, 6 for the time and 4 for the attributes. The margin comes from twice the text height,
    // 2 * 17 / 10 = 3.
    SetListFontMetrics(g, 17, 7, 10);  // cw 8
    EXPECT_EQ(g.nameWidth, 96);
    EXPECT_EQ(g.sizeWidth, 80);
    EXPECT_EQ(g.dateWidth, 80);
    EXPECT_EQ(g.timeWidth, 48);
    EXPECT_EQ(g.attribWidth, 32);
    EXPECT_EQ(g.margin, 3);  // 34 / 10
}

TEST(CellSize, AddsAMarginAndAWidthPerShownColumn) {
    ListGeometry g;
    SetListFontMetrics(g, 15, 8, 8);  // cw 8, margin 3
    ComputeCellSize(g, DetailColumns{}, 16, 16);
    EXPECT_EQ(g.cellWidth, 2 * 3 + 16 + 96);
    EXPECT_EQ(g.cellHeight, 16 + 3);  // text not taller than the bitmap
    // A shown column brings its own leading margin, so size and time add 83 and 51 to the 118 of
    // the plain cell, giving 252.
    ComputeCellSize(g, DetailColumns{true, false, true, false}, 16, 16);
    EXPECT_EQ(g.cellWidth, 2 * 3 + 16 + 96 + 3 + 80 + 3 + 48);
    ComputeCellSize(g, DetailColumns{}, 16, 12);
    EXPECT_EQ(g.cellHeight, 15);  // text taller than the bitmap
}

// Builds a geometry with round cell sizes, bypassing the font. Fields not set here keep their
// defaults, so a test must set rowsPerColumn, scrollMax or detailMode itself when the function
// under test reads them.
ListGeometry cells(int width, int height) {
    ListGeometry g;
    g.cellWidth = width;
    g.cellHeight = height;
    g.margin = 3;
    return g;
}

TEST(ScrollRange, DetailModeScrollsRowsVertically) {
    ListGeometry g = cells(200, 15);
    // One shown column is enough to switch to detail mode. The 48 is the height of the two 24
    // pixel bars, and a row counts as 16, one more than the cell. 30 entries less 22 visible rows
    // leave 8 scroll steps.
    const ScrollRanges r = UpdateScrollRange(g, DetailColumns{true}, 30, 340, 400, 16);
    EXPECT_TRUE(g.detailMode);
    EXPECT_EQ(g.rowsPerColumn, 22);  // (400 - 48) / 16
    EXPECT_EQ(g.columnCount, 1);
    EXPECT_EQ(g.scrollMax, 8);
    EXPECT_EQ(r.verticalMax, 8);
    EXPECT_EQ(r.horizontalMax, 0);
}

TEST(ScrollRange, ColumnModeNeedingTheBarScrollsColumns) {
    ListGeometry g = cells(100, 15);
    // Column mode first reserves 16 pixels for the horizontal bar as well, leaving 336 and thus 21
    // rows. 100 entries then need 5 columns, of which 3 fit the width.
    const ScrollRanges r = UpdateScrollRange(g, DetailColumns{}, 100, 300, 400, 16);
    EXPECT_FALSE(g.detailMode);
    EXPECT_EQ(g.rowsPerColumn, 21);  // (400 - 64) / 16
    EXPECT_EQ(g.columnCount, 5);
    EXPECT_EQ(g.scrollMax, 2);  // 5 - 300 / 100
    EXPECT_EQ(r.horizontalMax, 2);
    EXPECT_EQ(r.verticalMax, 0);
}

TEST(ScrollRange, ColumnModeThatFitsGivesTheBarsRoomToTheRows) {
    ListGeometry g = cells(100, 15);
    // With the bar reserved, 40 entries at 21 rows take 2 columns, which fit in 300. The bar is
    // therefore not needed and its 16 pixels go back to the rows: 352 / 15 = 23, still 2 columns.
    UpdateScrollRange(g, DetailColumns{}, 40, 300, 400, 16);
    EXPECT_EQ(g.scrollMax, 0);
    EXPECT_EQ(g.rowsPerColumn, 23);  // (336 + 16) / 15, divided by the cell height alone
    EXPECT_EQ(g.columnCount, 2);
}

// The margin is subtracted before dividing by the cell size. Column and row are relative to the
// window, while the index includes the scroll position: column 1 scrolled by 2 gives (1 + 2) * 10
// = 30. Below the last row the index is the final argument, 99, though the row is still reported
// as 10. In detail mode x does not matter and the scroll position counts rows, so 4 + 5 = 9.
TEST(HitTest, MapsPointsToEntryIndices) {
    ListGeometry g = cells(100, 15);
    g.rowsPerColumn = 10;
    struct Case {
        bool detail;
        int x, y, scroll, expectedIndex, expectedColumn, expectedRow;
    } cases[] = {
        {false, 0, 0, 0, 0, 0, 0},  // inside the margin
        {false, 50, 3 + 15 * 2, 0, 2, 0, 2},
        {false, 3 + 100 + 1, 4, 0, 10, 1, 0},
        {false, 3 + 100 + 1, 4, 2, 30, 1, 0},    // scrolled by two columns
        {false, 10, 3 + 15 * 10, 0, 99, 0, 10},  // below the last row: no entry
        {true, 250, 3 + 15 * 4, 5, 9, 0, 4},     // detail mode: one column
    };
    for (const Case& c : cases) {
        g.detailMode = c.detail;
        const HitResult h = HitTest(g, c.x, c.y, c.scroll, 99);
        EXPECT_EQ(h.index, c.expectedIndex) << c.x << "," << c.y;
        EXPECT_EQ(h.column, c.expectedColumn) << c.x << "," << c.y;
        EXPECT_EQ(h.row, c.expectedRow) << c.x << "," << c.y;
    }
}

// The bottom is 3 + 15 + 15 + 1 = 34, while the next row starts at 33. Neighbouring cells thus
// share one pixel line, so code that needs a cell's own rows must use the cell height, not this
// bottom.
TEST(CellRect, IsOnePixelTallerThanTheCell) {
    const ListGeometry g = cells(100, 15);
    EXPECT_EQ(CellRect(g, 2, 1), (Box{203, 18, 303, 34}));
}

// A vertical page is one row less than the visible 10, keeping a row in sight: 3 becomes 12. A
// horizontal page is a single column. Results are held within 0 and scrollMax, so 15 + 9 stops at
// 20, and a thumb request takes the passed 7.
TEST(Scroll, PagesByColumnsOrByVisibleRows) {
    ListGeometry g = cells(100, 15);
    g.rowsPerColumn = 10;
    g.scrollMax = 20;
    struct Case {
        bool vertical;
        ScrollRequest request;
        int pos, expected;
    } cases[] = {
        {false, ScrollRequest::PageDown, 3, 4},  {true, ScrollRequest::PageDown, 3, 12},
        {true, ScrollRequest::PageDown, 15, 20}, {true, ScrollRequest::PageUp, 5, 0},
        {false, ScrollRequest::LineUp, 0, 0},    {false, ScrollRequest::LineDown, 20, 20},
        {true, ScrollRequest::Thumb, 3, 7},      {true, ScrollRequest::Other, 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(ScrollTarget(g, c.vertical, c.request, c.pos, 7), c.expected) << c.pos;
}

TEST(IconForm, SnapsToTheGridTowardZeroAndStaysOnTheScreen) {
    EXPECT_EQ(SnapToGrid(37, kIconGridX), 36);
    EXPECT_EQ(SnapToGrid(-5, kIconGridX), 0);
    EXPECT_EQ(SnapToGrid(-20, kIconGridX), -18);
    EXPECT_EQ(SnapToGrid(25, kIconGridY), 24);
    // Takes the negative value that snapping can produce, as -20 does above, and brings it back to
    // the left edge. At the far edges the limit leaves 36 pixels of width and 24 of height.
    EXPECT_EQ(ClampIconX(-18, 1280), 0);
    EXPECT_EQ(ClampIconX(1270, 1280), 1244);
    EXPECT_EQ(ClampIconY(1010, 1024), 1000);
}

TEST(ButtonBar, PlacesButtonsAndBoxes) {
    EXPECT_EQ(BarButtonRect(0), (Box{1, 0, 25, 24}));
    EXPECT_EQ(BarButtonRect(7), (Box{169, 0, 193, 24}));
    // Starts 2 pixels after button 7, whose right edge is 193. The path box keeps the same gap
    // after the filter box and ends 2 pixels before the given width.
    EXPECT_EQ(FilterBoxRect(), (Box{195, 2, 245, 22}));
    EXPECT_EQ(PathBoxRect(300), (Box{247, 2, 298, 22}));
    EXPECT_EQ(PathBoxRect(300).width(), 51);
}

TEST(RenameBox, SitsOverTheNameAndCoversOnlyItsRow) {
    struct Case {
        int cellHeight, textHeight;
        Box box;
    } cases[] = {
        // A list at (1, 25) of the main window; cell (1, 2) begins at (123, 33).
        {15, 15, Box{1 + 123 + 16 + 6, 25 + 33, 146 + 96, 25 + 33 + 15}},
        // A text lower than the cell sits in its middle, as the listed name does.
        {19, 15, Box{146, 25 + 3 + 38 + 2, 146 + 96, 25 + 3 + 38 + 2 + 15}},
    };
    for (const Case& c : cases) {
        ListGeometry g = cells(120, c.cellHeight);
        g.textHeight = c.textHeight;
        g.nameWidth = 96;
        // The box is in main window coordinates, so the list's origin (1, 25) is added to the
        // cell's. On the left it skips the 16 pixel bitmap and two margins, 6 pixels in all.
        const Box b = RenameBoxRect(g, 1, 2, 16, 1, 25);
        EXPECT_EQ(b, c.box) << c.cellHeight;
        const Box cell = CellRect(g, 1, 2);
        EXPECT_GE(b.top, 25 + cell.top);
        // Compares with top plus cell height because the bottom of CellRect already reaches one
        // pixel into the next row.
        EXPECT_LE(b.bottom, 25 + cell.top + c.cellHeight) << "the row below stays visible";
        EXPECT_EQ(b.top - 25, CellTextTop(g, cell.top)) << "the text where the listed name is";
    }
}

// Mixes text heights below and above the bitmap's, since either one can decide the cell height.
// The limit is the top of the next cell, not the bottom of this one, which lies a pixel too low.
TEST(CellText, TheWholeLineLiesInTheCellsOwnRows) {
    for (int textHeight : {10, 15, 17, 18, 24, 31}) {
        for (int bitmapHeight : {16, 24}) {
            ListGeometry g;
            SetListFontMetrics(g, textHeight, 7, 14);
            ComputeCellSize(g, DetailColumns{}, 16, bitmapHeight);
            const Box cell = CellRect(g, 0, 3), below = CellRect(g, 0, 4);
            const int top = CellTextTop(g, cell.top);
            EXPECT_GE(top, cell.top) << textHeight;
            EXPECT_LE(top + textHeight, below.top) << textHeight << " over " << bitmapHeight;
        }
    }
}

TEST(OpenForm, ChildrenShareTheClient) {
    EXPECT_EQ(ButtonBarRect(340), (Box{0, 0, 340, 24}));
    EXPECT_EQ(FileListRect(340, 400), (Box{0, 24, 340, 376}));
    EXPECT_EQ(InfoBarRect(340, 400), (Box{0, 376, 340, 400}));
}

TEST(FocusCell, MovesInBothModes) {
    // Column mode: 5 rows a column, 23 entries (columns 0-4, the last holding 20-22), 2 columns in full view.
    ListGeometry columns = cells(100, 15);
    columns.rowsPerColumn = 5;
    // Detail mode: 30 entries, 8 rows shown.
    ListGeometry rows = cells(300, 15);
    rows.detailMode = true;
    rows.rowsPerColumn = 8;
    struct Case {
        // A reference, so the table sees the geometry as it is when the loop runs. Changing
        // rowsPerColumn before the loop would alter the expected moves.
        const ListGeometry& g;
        ListMove move;
        int from, to;
    } cases[] = {
        {columns, ListMove::Down, 3, 4},       {columns, ListMove::Down, 4, 5},    {columns, ListMove::Down, 22, 22},
        {columns, ListMove::Up, 5, 4},         {columns, ListMove::Up, 0, 0},      {columns, ListMove::Right, 2, 7},
        {columns, ListMove::Right, 17, 22},    {columns, ListMove::Right, 21, 21}, {columns, ListMove::Right, 20, 20},
        {columns, ListMove::Right, 18, 22},    {columns, ListMove::Left, 7, 2},    {columns, ListMove::Left, 3, 3},
        {columns, ListMove::Home, 13, 0},      {columns, ListMove::End, 2, 22},    {columns, ListMove::PageDown, 1, 11},
        {columns, ListMove::PageDown, 15, 22}, {columns, ListMove::PageUp, 12, 2}, {columns, ListMove::PageUp, 8, 0},
        {columns, ListMove::Down, -1, 0},      {columns, ListMove::End, -1, 22},   {columns, ListMove::PageUp, -1, 0},
        {rows, ListMove::Down, 3, 4},          {rows, ListMove::Left, 3, 3},       {rows, ListMove::Right, 3, 3},
        {rows, ListMove::PageDown, 3, 10},     {rows, ListMove::PageDown, 28, 29}, {rows, ListMove::PageUp, 10, 3},
        {rows, ListMove::PageUp, 5, 0},        {rows, ListMove::End, 0, 29},
    };
    // Right lands on the last entry when the next column is too short (18 to 22), but stays put
    // when already in the last column (21). A column mode page is 2 full columns of 5, so 1 goes
    // to 11; in detail mode it is 8 - 1 rows, so 3 goes to 10. A focus of -1 means none yet.
    for (const Case& c : cases) {
        const bool detail = c.g.detailMode;
        EXPECT_EQ(MoveFocus(c.g, c.move, c.from, detail ? 30 : 23, detail ? 1 : 2), c.to)
            << (detail ? "detail " : "columns ") << static_cast<int>(c.move) << " from " << c.from;
    }
    EXPECT_EQ(MoveFocus(columns, ListMove::Down, 3, 0, 2), -1) << "an empty list has no focus";
    rows.rowsPerColumn = 1;
    EXPECT_EQ(MoveFocus(rows, ListMove::PageDown, 3, 30, 1), 4) << "a page is at least one row";
}

TEST(FocusCell, ScrollsIntoView) {
    ListGeometry columns = cells(100, 15);
    columns.rowsPerColumn = 5;
    columns.scrollMax = 3;  // 5 columns, 2 in full view
    ListGeometry rows = cells(300, 15);
    rows.detailMode = true;
    rows.rowsPerColumn = 8;
    rows.scrollMax = 22;  // 30 entries
    struct Case {
        const ListGeometry& g;
        int index, pos, expected;
    } cases[] = {
        {columns, 7, 0, 0},  {columns, 10, 0, 1}, {columns, 22, 0, 3}, {columns, 3, 2, 0},
        {columns, 14, 2, 2}, {rows, 7, 0, 0},     {rows, 8, 0, 1},     {rows, 29, 0, 22},
        {rows, 4, 10, 4},    {rows, 12, 10, 10},  {rows, -1, 5, 5},
    };
    // The position moves just far enough to show the entry: 10 lies in column 2, so with 2 full
    // columns the first shown becomes 1. An entry already in view, or index -1, leaves the
    // position alone.
    for (const Case& c : cases)
        EXPECT_EQ(ScrollToShow(c.g, c.index, c.pos, 2), c.expected) << c.index << " at " << c.pos;
    EXPECT_EQ(FullColumns(columns, 203), 2);
    EXPECT_EQ(FullColumns(columns, 50), 1) << "at least one";
}

}  // namespace
