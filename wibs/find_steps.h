// The wib's side of file find: the find dialog (command 910), the steps that reach
// the file list (UM_FIND_START, UM_FIND_NEXT), and the match shown in the wib.
#pragma once

#include <windows.h>

#include "wib_state.h"

// 910: opens the modeless find dialog, or brings the open one to the front.
void OpenFindDialog(WibState& wib);
// UM_FIND_START: reads the dialog's texts and takes the first step.
LRESULT FileList_OnFindStart(WibState& wib);
// UM_FIND_NEXT: one file of the search.
LRESULT FileList_OnFindNext(WibState& wib);
