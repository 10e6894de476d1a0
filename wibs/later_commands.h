// Commands whose dialogs and operations arrive with the find part. Each is
// entered once the command has done its own
// checks; until its part exists it says so in the info bar.
#pragma once

#include "wib_state.h"

// 910: opens the modeless find dialog.
void OpenFindDialog(WibState& wib);
