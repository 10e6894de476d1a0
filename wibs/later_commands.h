// Commands whose dialogs and operations arrive with the attribute and
// encryption parts. Each is entered once the command has done its own
// checks; until its part exists it says so in the info bar.
#pragma once

#include "wib_state.h"

// 908: edits the attributes of the selected files.
void EditGroupAttributes(WibState& wib);
// Right click on a file (entry `index`): edits its attributes.
void EditFileAttributes(WibState& wib, int index);
// 960 (encrypt true) and 961: encrypts or decrypts the single file `path`.
void CryptFile(WibState& wib, const char* path, bool encrypt);
