// The attribute commands of a wib: the file information popup of a right click
// and the group attributes of command 908.
#pragma once

#include "wib_state.h"

// Right-button release on file entry `index` at screen point `at`: the popup for it;
// its changes show in the listing.
void EditFileAttributes(WibState& wib, int index, POINT at);
// 908: the attributes all selected files share, edited, then written to every one
// of them (directories are left alone). A file that did not take them is reported.
void EditGroupAttributes(WibState& wib);
