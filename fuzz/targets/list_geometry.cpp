// The list's layout from the metrics the platform gives for a font that a peer
// sent with code 127 (any LOGFONTA), with the client sizes of WM_SIZE and the
// points of mouse messages and code 104: cells are never empty, every entry has
// a cell, and a point's hit names the cell that contains it.
#include "fuzz_support.h"
#include "wib_geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    const int textHeight = in.integer(), averageWidth = in.integer(), maximumWidth = in.integer();
    // The program's own "file" bitmap and the scroll bar's height are small.
    const int bitmapWidth = in.integer(0, 64), bitmapHeight = in.integer(0, 64), barHeight = in.integer(0, 64);
    const int shown = in.integer(0, 15);
    const DetailColumns columns{(shown & 1) != 0, (shown & 2) != 0, (shown & 4) != 0, (shown & 8) != 0};
    const int entries = in.integer(0, 1 << 20);
    const int cx = in.integer(0, 65535), cy = in.integer(0, 65535);  // LOWORD and HIWORD of WM_SIZE

    ListGeometry g;
    SetListFontMetrics(g, textHeight, averageWidth, maximumWidth);
    FUZZ_CHECK(g.textHeight >= 1 && g.nameWidth >= 0 && g.margin >= 0);
    ComputeCellSize(g, columns, bitmapWidth, bitmapHeight);
    FUZZ_CHECK(g.cellWidth >= 1 && g.cellHeight >= 1);
    const ScrollRanges r = UpdateScrollRange(g, columns, entries, cx, cy, barHeight);
    FUZZ_CHECK(g.rowsPerColumn >= 1 && g.columnCount >= 0 && g.scrollMax >= 0 && g.scrollMax <= entries);
    FUZZ_CHECK(r.verticalMax >= 0 && r.horizontalMax >= 0);
    if (g.detailMode)
        FUZZ_CHECK(g.columnCount == 1);
    else
        FUZZ_CHECK(static_cast<long long>(g.columnCount) * g.rowsPerColumn >= entries);

    for (const ScrollRequest request : {ScrollRequest::LineUp, ScrollRequest::LineDown, ScrollRequest::PageUp,
                                        ScrollRequest::PageDown, ScrollRequest::Other}) {
        for (const int pos : {0, g.scrollMax / 2, g.scrollMax}) {
            const int to = ScrollTarget(g, g.detailMode, request, pos, 0);
            FUZZ_CHECK(to >= 0 && to <= g.scrollMax);
        }
    }

    const int scrollPos = in.integer(0, g.scrollMax);
    while (!in.done()) {
        // Client points of the list, 16-bit as the messages carry them.
        const int x = in.integer(-32768, 32767), y = in.integer(-32768, 32767);
        const HitResult hit = HitTest(g, x, y, scrollPos, entries);
        FUZZ_CHECK(hit.column >= 0 && hit.row >= 0 && hit.index >= 0);
        if (hit.index >= entries) continue;
        int column = -1, row = -1;
        FUZZ_CHECK(VisibleCell(g, hit.index, scrollPos, hit.column + 1, &column, &row));
        FUZZ_CHECK(column == hit.column && row == hit.row);
        const Box cell = CellRect(g, column, row);
        if (x >= g.margin && y >= g.margin && !g.detailMode) FUZZ_CHECK(cell.left <= x && x < cell.right);
        if (x >= g.margin && y >= g.margin) FUZZ_CHECK(cell.top <= y && y < cell.bottom);
        const Box rename = RenameBoxRect(g, column, row, bitmapWidth, 0, 0);
        FUZZ_CHECK(rename.left <= rename.right && rename.top <= rename.bottom);
        // The box covers its own row and no more.
        FUZZ_CHECK(rename.bottom - rename.top <= cell.bottom - cell.top);
    }
    return 0;
}
