/*
 * Draws the icon form, the cells of the file list and the Confirm dialog's progress bar with plain
 * GDI calls into the DC it is given. For the list, a ListPainter is made for one paint: it selects
 * the font, makes the frame pens and picks up each picture on first use, and its paint method then
 * draws one cell from left to right, picture, name and detail columns. Pens, brushes and fonts
 * made here are held by guards that free them, except the font CreateBarFont hands to its caller.
 */
#include "wib_paint.h"

#include <initializer_list>
#include <utility>

#include "wib_text.h"

namespace {

// One line of text from `top`, a text line high: placed by the cell's arithmetic rather
// than centred by DrawText, whose rounding may push the tails into the cell below.
void DrawLine(HDC dc, const char* text, int left, int top, int right, int height, UINT align) {
    RECT r{left, top, right, top + height};
    // DT_NOPREFIX keeps an ampersand in a file name from being drawn as an underline. DrawText
    // clips to the rectangle, so text does not run into the next column.
    DrawTextA(dc, text, -1, &r, align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

// Every other pixel of a rectangle's outline, under whatever is drawn next.
void DottedOutline(HDC dc, const RECT& r, COLORREF colour) {
    for (int x = r.left; x < r.right; x += 2) {
        // The right and bottom edges of a RECT lie outside it, hence the - 1. A rectangle from 0
        // to 10 gets dots at x = 0, 2, 4, 6 and 8.
        SetPixelV(dc, x, r.top, colour);
        SetPixelV(dc, x, r.bottom - 1, colour);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixelV(dc, r.left, y, colour);
        SetPixelV(dc, r.right - 1, y, colour);
    }
}

}  // namespace

void PaintIconForm(HDC dc, const Box& form, char driveLetter, bool pressed) {
    const int x = form.left, y = form.top;
    GdiObject<HBRUSH> fill(CreateSolidBrush(kIconFaceColour));
    RECT all{x, y, x + kIconWidth, y + kIconHeight};
    FillRect(dc, &all, fill);
    GdiObject<HPEN> light(CreatePen(PS_SOLID, 1, kIconLightColour)), dark(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    // The lists below drawn with a are the upper and left edges, those with b the lower and right
    // ones. Swapping the two pens is all that makes the form look pressed.
    HPEN a = light, b = dark;
    if (pressed) std::swap(a, b);
    auto polyline = [dc, x, y](HPEN pen, std::initializer_list<POINT> points) {
        // Room for three points, the longest list passed below; a longer one needs a larger array.
        POINT moved[3];
        int n = 0;
        for (POINT p : points) moved[n++] = POINT{x + p.x, y + p.y};
        SelectGuard use(dc, pen);
        Polyline(dc, moved, n);
    };
    polyline(a, {{35, 0}, {0, 0}, {0, 22}});
    polyline(a, {{31, 4}, {4, 4}, {4, 18}});
    polyline(a, {{28, 11}, {7, 11}});
    polyline(b, {{35, 1}, {35, 23}, {0, 23}});
    polyline(b, {{31, 5}, {31, 19}, {4, 19}});
    polyline(b, {{28, 12}, {7, 12}});

    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    CopyText(lf.lfFaceName, "Arial");
    GdiObject<HFONT> font(CreateFontIndirectA(&lf));
    // Declared after the font, so it is destroyed first and the font is out of the DC before it is
    // deleted.
    SelectGuard useFont(dc, font);
    SetBkColor(dc, kIconFaceColour);
    // The letter's box lies across the middle groove; the opaque background covers the groove
    // behind the letter.
    SetBkMode(dc, OPAQUE);
    RECT letter{x + 12, y + 7, x + 24, y + 18};
    // A single char has no terminator, so the length 1 is passed.
    DrawTextA(dc, &driveLetter, 1, &letter, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void EraseListCell(HDC dc, const Box& cell) {
    RECT r{cell.left, cell.top, cell.right, cell.bottom};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
}

// Keeps a reference to the look, which must outlive the painter. The order of pictures_ must match
// the Picture enum, since drawPicture and paint index it with those values.
ListPainter::ListPainter(HDC dc, const ListLook& look)
    : dc_(dc),
      look_(look),
      pictures_{&look.file, &look.fileDown, &look.folder, &look.folderDown},
      white_(CreatePen(PS_SOLID, 1, RGB(255, 255, 255))),
      black_(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))),
      font_(dc, look.font) {
    SetBkMode(dc, TRANSPARENT);
}

void ListPainter::drawPicture(Picture which, int x, int y) {
    const BitmapInfo& bmp = *pictures_[which];
    std::optional<Source>& source = sources_[which];
    // GDI lets a bitmap be selected into only one DC at a time, so two painters alive together
    // must not share pictures.
    if (!source) source.emplace(dc_, bmp.bitmap);
    BitBlt(dc_, x, y, bmp.width, bmp.height, source->dc, 0, 0, SRCCOPY);
}

// Black above and on the left, white below and on the right, makes the name look sunken. The right
// edge is drawn d pixels short of the name's end.
void ListPainter::sunkenFrame(int left, int right, int top, int bottom, int d) {
    {
        SelectGuard use(dc_, white_);
        POINT p[] = {{right - d, top + 2}, {right - d, bottom - 2}, {left, bottom - 2}};
        Polyline(dc_, p, 3);
    }
    SelectGuard use(dc_, black_);
    POINT p[] = {{right - d, top + 2}, {left, top + 2}, {left, bottom - 2}};
    Polyline(dc_, p, 3);
}

void PaintListCell(HDC dc, const Box& cell, const ListLook& look, const CellContent& content) {
    ListPainter(dc, look).paint(cell, content);
}

void ListPainter::paint(const Box& cell, const CellContent& content) {
    const HDC dc = dc_;
    const ListLook& look = look_;
    const DirEntry& e = content.entry;
    const bool isDir = content.isDir, selected = content.selected;
    const ListGeometry& g = look.geo;
    EraseListCell(dc, cell);
    const Picture which = isDir ? (selected ? kFolderDown : kFolder) : (selected ? kFileDown : kFile);
    const BitmapInfo& bmp = *pictures_[which];
    drawPicture(which, cell.left, cell.top + (g.cellHeight - bmp.height) / 2);

    SetTextColor(dc, content.textColour);
    const int m = g.margin;
    const int textTop = CellTextTop(g, cell.top), lineHeight = g.textHeight;
    // With a 20-pixel picture, a margin of 4 and a name width of 100, a cell at 0 has its name
    // from 24 to 124.
    int left = cell.left + bmp.width + m;
    int right = left + g.nameWidth;
    if (content.focused) DottedOutline(dc, RECT{cell.left, cell.top, right, cell.top + g.cellHeight}, RGB(0, 0, 0));
    if (selected) sunkenFrame(left, right, cell.top, cell.bottom, isDir ? 10 : 5);
    DrawLine(dc, e.name, left + m, textTop, right, lineHeight, DT_LEFT | DT_END_ELLIPSIS);
    // If folders are 24 pixels wide and files 20, a folder's name ends 4 pixels further right;
    // adding 20 - 24 brings its columns back to the files' place.
    if (isDir) right += look.file.width - look.folder.width;  // line the columns up with the files'

    char text[32];
    // Draws the shared text buffer as the next column, right-aligned, and moves the running edge
    // past it. A hidden column takes no room because its block is skipped.
    auto field = [&](int width, bool moveOn) {
        DrawLine(dc, text, right, textTop, right + width, lineHeight, DT_RIGHT);
        right += width + (moveOn ? m : 0);
    };
    if (look.columns.size) {
        FormatSizeColumn(e.size, isDir, text, sizeof text);
        field(g.sizeWidth, true);
    }
    if (look.columns.date) {
        FormatDateColumn(e.date, text, sizeof text);
        field(g.dateWidth, true);
    }
    if (look.columns.time) {
        FormatTimeColumn(e.time, text, sizeof text);
        field(g.timeWidth, true);
    }
    if (look.columns.attribs) {
        FormatAttribColumn(e.attrib, text, sizeof text);
        field(g.attribWidth, false);
    }
}

void PaintProgressBar(HDC dc, const Box& frame, uint64_t done, uint64_t steps) {
    RECT outer{frame.left, frame.top, frame.right, frame.bottom};
    FillRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    FrameRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const int left = frame.left + 2, right = frame.right - 2;
    if (steps == 0 || right <= left) return;
    if (done > steps) done = steps;
    // Multiplied before dividing, in 64 bits, so small steps are not lost: 1 of 3 steps over 100
    // pixels gives 33. The clamp above keeps the bar within the frame.
    const int width = static_cast<int>(static_cast<uint64_t>(right - left) * done / steps);
    if (width <= 0) return;
    GdiObject<HBRUSH> blue(CreateSolidBrush(kProgressColour));
    RECT bar{left, frame.top + 2, left + width, frame.bottom - 2};
    FillRect(dc, &bar, blue);
}

HFONT CreateBarFont(int weight) {
    LOGFONTA lf{};
    // A positive height asks for the height of the whole character cell, unlike the negative one
    // in PaintIconForm. The caller owns the font returned.
    lf.lfHeight = 15;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = FF_SWISS;
    CopyText(lf.lfFaceName, "Arial");
    return CreateFontIndirectA(&lf);
}
