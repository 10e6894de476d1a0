// The dragging side of the file list: the drag start, the feedback over every kind
// of target with the auto-scroll, and the drop on a wib, the trash, a launcher
// button or the bare desktop.
#pragma once

#include <windows.h>

#include "wib_state.h"

// A mouse move with a button down at client (x, y); press is where the button went down.
void FileList_DragMove(WibState& wib, int pressIndex, POINT press, int x, int y, WPARAM keys);
// The release that ends a drag; the middle button's release comes with MK_CONTROL.
void FileList_Drop(WibState& wib, int x, int y, WPARAM keys);
// The capture went elsewhere: the drag ends without a drop.
void FileList_CancelDrag(WibState& wib);
