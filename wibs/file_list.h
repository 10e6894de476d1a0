// The file list ("FileList", FILELISTPROC): the cells of a wib's entries,
// selection, scrolling, double-click and the long-press rename box.
#pragma once

#include <windows.h>

#include "wib_state.h"

constexpr char kFileListClass[] = "FileList";

LRESULT CALLBACK FILELISTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Cell painting at a cell of the list, also used by the main window for the drop highlight.
void PaintEntryCell(HDC dc, const WibState& wib, int column, int row, int index, bool selected);
// The same with the painter of a paint that draws many cells.
void PaintEntryCell(ListPainter& painter, const WibState& wib, int column, int row, int index, bool selected);
// Hides and disables the rename box.
void HideRenameBox(const WibState& wib);
