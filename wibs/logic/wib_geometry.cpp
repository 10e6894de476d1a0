/*
 * Computes where everything in a wib's window lies: list cells, scroll ranges, focus moves, bars
 * and edit boxes. The calls build on each other through ListGeometry: SetListFontMetrics stores
 * the text sizes, ComputeCellSize makes the cell from them, and UpdateScrollRange then sets the
 * mode, rows, columns and scroll limit. Drawing, hit testing, scrolling and focus moves only read
 * the result. In detail mode positions count rows of a single column; otherwise they count
 * columns, which fill from top to bottom.
 */
#include "wib_geometry.h"

#include <algorithm>

// Widens the average towards the maximum by a share of their difference: 6 and 10 give 6 + 4/2 =
// 8, 6 and 14 give 6 + 8/4 = 8. A difference below 3 is added whole.
int ListCharWidth(int averageWidth, int maximumWidth) {
    int d = maximumWidth - averageWidth;
    if (d >= 3 && d <= 5)
        d /= 2;
    else if (d >= 6)
        d /= 4;
    return averageWidth + d;
}

void SetListFontMetrics(ListGeometry& g, int textHeight, int averageWidth, int maximumWidth) {
    // The metrics of a font that a peer named may be anything: held to at least a
    // pixel and at most a screen here, so that no cell arithmetic after this can overflow.
    textHeight = std::clamp(textHeight, 1, kCoordMax);
    averageWidth = std::clamp(averageWidth, 1, kCoordMax);
    maximumWidth = std::clamp(maximumWidth, 1, kCoordMax);
    const int cw = ListCharWidth(averageWidth, maximumWidth);
    g.textHeight = textHeight;
    g.nameWidth = 12 * cw;
    g.sizeWidth = 10 * cw;
    g.dateWidth = 10 * cw;
    g.timeWidth = 6 * cw;
    g.attribWidth = 4 * cw;
    // A fifth of the text height, rounded down: 16 gives 3, and heights below 5 give 0.
    g.margin = (2 * textHeight) / 10;
}

void ComputeCellSize(ListGeometry& g, const DetailColumns& c, int fileBitmapWidth, int fileBitmapHeight) {
    int w = 2 * g.margin + fileBitmapWidth + g.nameWidth;
    if (c.size) w += g.margin + g.sizeWidth;
    if (c.date) w += g.margin + g.dateWidth;
    if (c.time) w += g.margin + g.timeWidth;
    if (c.attribs) w += g.margin + g.attribWidth;
    // Later code divides by the cell's width and height, so neither may fall to 0.
    g.cellWidth = std::max(w, 1);
    // Text taller than the bitmap sets the height alone; otherwise the bitmap does, plus a margin.
    // Text 16 with bitmap 12 gives 16, with bitmap 16 and margin 3 it gives 19.
    g.cellHeight = g.textHeight > fileBitmapHeight ? g.textHeight : fileBitmapHeight + g.margin;
    g.cellHeight = std::max(g.cellHeight, 1);
}

namespace {

// Rounds up for a of 0 or more and positive b: 41 entries in rows of 20 need 3 columns.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

ScrollRanges UpdateScrollRange(ListGeometry& g, const DetailColumns& c, int entries, int cx, int cy,
                               int hScrollHeight) {
    ScrollRanges r;
    g.detailMode = c.any();
    // Outside detail mode the first pass assumes a horizontal scroll bar and takes its height off.
    const int h = g.detailMode ? cy - 48 : cy - (hScrollHeight + 48);
    g.rowsPerColumn = std::max(h / (g.cellHeight + 1), 1);
    if (g.detailMode) {
        g.columnCount = 1;
        g.scrollMax = std::max(entries - g.rowsPerColumn, 0);
        r.verticalMax = g.scrollMax;
        return r;
    }
    // With 16 rows, 50 entries need 4 columns; if 3 whole ones fit, scrollMax is 1. 45 entries
    // need 3 columns, so scrollMax is 0 and the rows are worked out again without the bar.
    g.columnCount = CeilDiv(entries, g.rowsPerColumn);
    g.scrollMax = std::max(g.columnCount - cx / g.cellWidth, 0);
    if (g.scrollMax == 0) {
        // Everything fits: no bar, so its room goes to the rows.
        g.rowsPerColumn = std::max((h + hScrollHeight) / g.cellHeight, 1);
        g.columnCount = CeilDiv(entries, g.rowsPerColumn);
    }
    r.horizontalMax = g.scrollMax;
    return r;
}

// The column and row count from the first visible cell, not from the first entry. The bottom
// reaches one pixel past the top of the cell below.
Box CellRect(const ListGeometry& g, int column, int row) {
    Box b;
    b.left = column * g.cellWidth + g.margin;
    b.top = g.margin + row * g.cellHeight;
    b.right = b.left + g.cellWidth;
    b.bottom = b.top + g.cellHeight + 1;
    return b;
}

int CellTextTop(const ListGeometry& g, int cellTop) { return cellTop + std::max((g.cellHeight - g.textHeight) / 2, 0); }

// With 10 rows, scroll position 2, column 1 and row 3 give (2 + 1) * 10 + 3 = 33. A point below
// the last row gives entries, and one on an empty cell can give more, so the caller has to check
// the index against entries.
HitResult HitTest(const ListGeometry& g, int x, int y, int scrollPos, int entries) {
    HitResult h;
    h.column = x < g.margin ? 0 : (x - g.margin) / g.cellWidth;
    h.row = y < g.margin ? 0 : (y - g.margin) / g.cellHeight;
    if (h.row >= g.rowsPerColumn) {
        h.index = entries;
    } else if (g.detailMode) {
        h.column = 0;
        h.index = scrollPos + h.row;
    } else {
        h.index = (scrollPos + h.column) * g.rowsPerColumn + h.row;
    }
    return h;
}

// The reverse of HitTest: 33 with 10 rows and scroll position 2 is column 1, row 3. Both outputs
// are written even when the result is false.
bool VisibleCell(const ListGeometry& g, int index, int scrollPos, int visibleColumns, int* column, int* row) {
    if (g.detailMode) {
        *column = 0;
        *row = index - scrollPos;
        return *row >= 0 && *row < g.rowsPerColumn;
    }
    *column = index / g.rowsPerColumn - scrollPos;
    *row = index % g.rowsPerColumn;
    return *column >= 0 && *column < visibleColumns;
}

int ScrollTarget(const ListGeometry& g, bool vertical, ScrollRequest request, int pos, int thumb) {
    const int page = vertical ? g.rowsPerColumn - 1 : 1;
    switch (request) {
    case ScrollRequest::LineUp: return pos > 0 ? pos - 1 : pos;
    case ScrollRequest::LineDown: return pos < g.scrollMax ? pos + 1 : pos;
    case ScrollRequest::PageUp: return std::max(pos - page, 0);
    // The outer max keeps a position already past scrollMax from jumping back on a page down.
    case ScrollRequest::PageDown: return std::max(std::min(pos + page, g.scrollMax), pos);
    case ScrollRequest::Thumb: return thumb;
    case ScrollRequest::Other: break;
    }
    return pos;
}

// Returns the new focus index, or -1 when there is nothing to move. A focus outside the list
// starts afresh at the first entry, or at the last for End.
int MoveFocus(const ListGeometry& g, ListMove move, int focus, int entries, int fullColumns) {
    if (entries <= 0 || move == ListMove::None) return -1;
    const int last = entries - 1;
    if (focus < 0 || focus > last) return move == ListMove::End ? last : 0;
    const int rows = std::max(g.rowsPerColumn, 1);
    // In detail mode one row of the old page stays in view; otherwise a page is all the full
    // columns, 30 entries for 10 rows and 3 columns.
    const int page = g.detailMode ? std::max(rows - 1, 1) : rows * std::max(fullColumns, 1);
    switch (move) {
    case ListMove::Up: return std::max(focus - 1, 0);
    case ListMove::Down: return std::min(focus + 1, last);
    case ListMove::Home: return 0;
    case ListMove::End: return last;
    case ListMove::PageUp: return std::max(focus - page, 0);
    case ListMove::PageDown: return std::min(focus + page, last);
    case ListMove::Left:
        if (g.detailMode) return focus;
        return focus - rows >= 0 ? focus - rows : focus;
    case ListMove::Right:
        if (g.detailMode) return focus;
        if (focus + rows <= last) return focus + rows;
        // A shorter last column takes the focus on its last entry: with 25 entries and 10 rows, 17
        // moves to 24, while 22 is already in that column and stays.
        return focus / rows < last / rows ? last : focus;
    case ListMove::None: break;
    }
    return focus;
}

int FullColumns(const ListGeometry& g, int clientWidth) {
    return std::max((clientWidth - g.margin) / std::max(g.cellWidth, 1), 1);
}

// Scrolls as little as possible: with position 2 and 3 columns in view, column 7 gives 7 - 3 + 1 =
// 5. A negative index leaves the position alone.
int ScrollToShow(const ListGeometry& g, int index, int pos, int fullColumns) {
    if (index < 0) return pos;
    const int rows = std::max(g.rowsPerColumn, 1);
    const int at = g.detailMode ? index : index / rows;  // the row or column to show
    const int span = g.detailMode ? rows : std::max(fullColumns, 1);
    int next = pos;
    if (at < pos)
        next = at;
    else if (at >= pos + span)
        next = at - span + 1;
    return std::clamp(next, 0, std::max(g.scrollMax, 0));
}

// Rounds towards zero, 37 on a grid of 16 to 32; the grid must not be 0.
int SnapToGrid(int value, int grid) { return (value / grid) * grid; }
// The inner max keeps the upper limit from dropping below 0 on a screen narrower than the icon,
// which std::clamp does not allow.
int ClampIconX(int x, int screenWidth) { return std::clamp(x, 0, std::max(screenWidth - kIconWidth, 0)); }
int ClampIconY(int y, int screenHeight) { return std::clamp(y, 0, std::max(screenHeight - kIconHeight, 0)); }

Box BarButtonRect(int index) {
    const int x = 1 + kBarHeight * index;
    return Box{x, 0, x + kBarHeight, kBarHeight};
}

constexpr int kBarEditsX = 1 + kBarHeight * kBarButtons;

Box FilterBoxRect() { return Box{kBarEditsX + 2, 2, kBarEditsX + 2 + 50, 22}; }

Box PathBoxRect(int clientWidth) {
    const int left = kBarEditsX + 54;
    // The path box starts 2 pixels after the filter box and ends 2 before the client's right edge;
    // in a narrow window its width stops at 0.
    return Box{left, 2, left + std::max(clientWidth - kBarEditsX - 56, 0), 22};
}

// Lays the edit box over the name, past the bitmap, at the height CellTextTop gives the text. The
// origin shifts it from list coordinates to the caller's.
Box RenameBoxRect(const ListGeometry& g, int hitColumn, int hitRow, int fileBitmapWidth, int originX, int originY) {
    const Box cell = CellRect(g, hitColumn, hitRow);
    Box b;
    b.left = originX + cell.left + fileBitmapWidth + 2 * g.margin;
    b.top = originY + CellTextTop(g, cell.top);
    b.right = b.left + g.nameWidth;
    b.bottom = b.top + std::min(g.textHeight, g.cellHeight);
    return b;
}

Box ButtonBarRect(int cx) { return Box{0, 0, cx, kBarHeight}; }
// Below a client height of 48 the list becomes empty rather than upside down.
Box FileListRect(int cx, int cy) { return Box{0, kBarHeight, cx, kBarHeight + std::max(cy - 48, 0)}; }
Box InfoBarRect(int cx, int cy) { return Box{0, cy - kBarHeight, cx, cy}; }
