// Drawing a wib into any DC: the icon form and the cells of the file list.
// The windows paint with these; tests draw into memory bitmaps with them.
// Everything a drawing depends on is handed in: nothing here looks anything up.
#pragma once

#include <windows.h>

#include <optional>

#include "dir_scan.h"
#include "suite_facts.h"
#include "wib_geometry.h"
#include "win_guards.h"

inline constexpr COLORREF kIconFaceColour = RGB(128, 128, 128);
inline constexpr COLORREF kIconLightColour = RGB(192, 192, 192);

// A bitmap kept for a window's life, with its size.
struct BitmapInfo {
    GdiObject<HBITMAP> bitmap;
    int width = 0, height = 0;
};

// The 36 x 24 icon form at the top-left corner of `form`: grooves, raised or
// pressed, and the drive letter between them.
void PaintIconForm(HDC dc, const Box& form, char driveLetter, bool pressed);

// What every cell of a listing is drawn with.
struct ListLook {
    const ListGeometry& geo;
    DetailColumns columns;
    HFONT font;
    const BitmapInfo& file;
    const BitmapInfo& fileDown;
    const BitmapInfo& folder;
    const BitmapInfo& folderDown;
};

// What one cell shows.
struct CellContent {
    const DirEntry& entry;
    bool isDir = false;
    bool selected = false;
    COLORREF textColour = RGB(0, 0, 0);
    bool focused = false;  // the focus cell of the list keys
};

// An empty cell: the list's light gray.
void EraseListCell(HDC dc, const Box& cell);

// Paints the cells of one paint into one DC, with what every cell uses made once:
// a memory DC holding each picture the paint uses, the frame pens, the font.
// (Selecting a bitmap into a DC costs more than drawing a cell, so each picture
// is selected once per paint.)
class ListPainter {
public:
    ListPainter(HDC dc, const ListLook& look);
    ListPainter(const ListPainter&) = delete;
    ListPainter& operator=(const ListPainter&) = delete;

    // A cell (CellRect of its place): the picture, the name in its colour (framed
    // sunken when selected) and the shown detail columns, every text line whole within
    // the cell's own rows; the focus cell has a dotted outline round its picture and name.
    void paint(const Box& cell, const CellContent& content);

private:
    enum Picture { kFile, kFileDown, kFolder, kFolderDown, kPictures };
    // A memory DC with one picture selected.
    struct Source {
        Source(HDC like, HBITMAP bitmap) : dc(like), use(dc, bitmap) {}
        MemoryDC dc;
        SelectGuard use;
    };

    void drawPicture(Picture which, int x, int y);
    void sunkenFrame(int left, int right, int top, int bottom, int d);

    HDC dc_;
    const ListLook& look_;
    const BitmapInfo* pictures_[kPictures];
    std::optional<Source> sources_[kPictures];
    GdiObject<HPEN> white_, black_;
    SelectGuard font_;
};

// One cell alone: a ListPainter for a single cell.
void PaintListCell(HDC dc, const Box& cell, const ListLook& look, const CellContent& content);

// The Confirm dialog's progress bar in its frame: a black frame, and blue from the left
// for `done` of `steps` steps over the frame less 2 pixels on each side.
// The 15-pixel Arial of the button bar's edits (weight 400) and the info bar's text (100).
HFONT CreateBarFont(int weight);

inline constexpr COLORREF kProgressColour = RGB(0, 0, 255);
void PaintProgressBar(HDC dc, const Box& frame, uint64_t done, uint64_t steps);
