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
// Selects entry index alone and scrolls it into view, for the next paint to show.
void ShowFoundEntry(WibState& wib, int index);
// After a rescan: the rename box follows its file to its new cell, or closes, renaming
// nothing, when the file is gone or out of view.
void KeepRenameBoxOnItsFile(WibState& wib);

// The list keys, which reach the main window: a move key moves the focus cell and
// scrolls it into view (with Shift the entries passed over join the selection); Space
// toggles the focus entry; Enter opens it as a double-click does.
void MoveListFocus(WibState& wib, unsigned virtualKey, bool extend);
void ToggleFocusEntry(WibState& wib);
void OpenFocusEntry(WibState& wib);
