// Layout arithmetic of a wib: list cells, scroll ranges, hit test, the icon
// grid, the button bar and the rename box. Window-free, so it is tested alone.
#pragma once

#include "suite_facts.h"

// Which detail columns are shown; any of them means detail mode.
struct DetailColumns {
    bool size = false, date = false, time = false, attribs = false;
    bool any() const { return size || date || time || attribs; }
};

struct ListGeometry {
    int textHeight = 0;
    int nameWidth = 0, sizeWidth = 0, dateWidth = 0, timeWidth = 0, attribWidth = 0;
    int margin = 0;
    int cellWidth = 1, cellHeight = 1;
    bool detailMode = false;
    int rowsPerColumn = 1, columnCount = 0, scrollMax = 0;
};

// Character cell width from the list font's average and maximum widths.
int ListCharWidth(int averageWidth, int maximumWidth);
// Text height, column widths and margin from the font (CreateListFont's arithmetic);
// each metric is held to 1..kCoordMax first.
void SetListFontMetrics(ListGeometry& g, int textHeight, int averageWidth, int maximumWidth);
// Cell size from the columns and the "file" bitmap.
void ComputeCellSize(ListGeometry& g, const DetailColumns& columns, int fileBitmapWidth, int fileBitmapHeight);

// What UpdateScrollRange decided for the list's two bars.
struct ScrollRanges {
    int verticalMax = 0;    // 0: bar hidden
    int horizontalMax = 0;  // 0: bar hidden
};
// Rows, columns and scroll range for `entries` entries in a main window client of cx x cy.
ScrollRanges UpdateScrollRange(ListGeometry& g, const DetailColumns& columns, int entries, int cx, int cy,
                               int hScrollHeight);

// Cell (column, row) counted from the first visible cell. Its last row is the first
// row of the cell below, which paints over it.
Box CellRect(const ListGeometry& g, int column, int row);
// Top of the text line in a cell: the whole line (textHeight) lies in the cell's own
// rows, so the cell below never paints over the tails of g, j, p, q, y or "_".
int CellTextTop(const ListGeometry& g, int cellTop);

struct HitResult {
    int column = 0, row = 0;
    int index = 0;  // at or above `entries` when the point names no entry
};
HitResult HitTest(const ListGeometry& g, int x, int y, int scrollPos, int entries);

// Visible cell of an entry index at a scroll position; false when it is not in view.
bool VisibleCell(const ListGeometry& g, int index, int scrollPos, int visibleColumns, int* column, int* row);

// The scroll position after a scroll request (codes of the platform's SB_ values).
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Thumb, Other };
int ScrollTarget(const ListGeometry& g, bool vertical, ScrollRequest request, int pos, int thumb);

// The focus cell of the list keys. Up and Down step one entry; in column mode Left and
// Right step one column (Right to the last entry from the last full row) and a page is
// the columns in full view, in detail mode Left and Right do nothing and a page is the
// rows shown less one, as the scroll bar's page. Without a focus (-1) End goes to the
// last entry and every other move to the first.
enum class ListMove { None, Up, Down, Left, Right, Home, End, PageUp, PageDown };
int MoveFocus(const ListGeometry& g, ListMove move, int focus, int entries, int fullColumns);
// Columns wholly in view in a list client of this width (at least 1).
int FullColumns(const ListGeometry& g, int clientWidth);
// The scroll position that shows entry `index`: unchanged when it is in view, else the
// nearest one that shows it.
int ScrollToShow(const ListGeometry& g, int index, int pos, int fullColumns);

// The icon form: 36 x 24 on an 18 x 12 grid, kept on the screen.
constexpr int kIconWidth = 36;
constexpr int kIconHeight = 24;
constexpr int kIconGridX = 18;
constexpr int kIconGridY = 12;
int SnapToGrid(int value, int grid);  // truncates toward zero
int ClampIconX(int x, int screenWidth);
int ClampIconY(int y, int screenHeight);

// Button bar: eight 24 x 24 buttons, the filter box and the path box.
constexpr int kBarButtons = 8;
constexpr int kBarHeight = 24;
Box BarButtonRect(int index);
Box FilterBoxRect();
Box PathBoxRect(int clientWidth);

// The rename box over the name of a cell, in main window coordinates, where the list's
// client area starts at (originX, originY): its text lies where the listed name is, and it
// covers the cell's own row and no more.
Box RenameBoxRect(const ListGeometry& g, int hitColumn, int hitRow, int fileBitmapWidth, int originX, int originY);

// Children of the open form in a client of cx x cy.
Box ButtonBarRect(int cx);
Box FileListRect(int cx, int cy);
Box InfoBarRect(int cx, int cy);
