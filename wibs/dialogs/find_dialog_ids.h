// Controls of the File Find dialog (dialog 503); shared by its resource script and
// the code. No <windows.h> needed.
#pragma once

#define IDD_FIND 503
#define IDC_FIND_FROM 601     // edit "Find from:", the root directory
#define IDC_FIND_SPEC 602     // edit "File spec:", the name pattern
#define IDC_FIND_FIND 603     // "&Find"
#define IDC_FIND_NEXT 604     // "&Next"
#define IDC_FIND_SET_DIR 605  // "Set &Dir"
#define IDC_FIND_FOUND 606    // the path of the last match
#define IDC_FIND_STOP 2       // "&Stop", which Esc presses too (IDCANCEL)
#define IDC_FIND_HELP 121     // "&Help"
#define FIND_FROM_LIMIT 79
#define FIND_SPEC_LIMIT 80
