// Commands whose dialogs and operations arrive with the find and
// encryption parts. Each is entered once the command has done its own
// checks; until its part exists it says so in the info bar.
#pragma once

#include "wib_state.h"

// 910: opens the modeless find dialog.
void OpenFindDialog(WibState& wib);
// 960 (encrypt true) and 961: encrypts or decrypts the single file `path`.
void CryptFile(WibState& wib, const char* path, bool encrypt);
