// The four attribute check boxes as both attribute dialogs show and read them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "attrib_rules.h"

inline void CheckAttribBoxes(HWND dlg, uint8_t attrib) {
    for (const AttribBox& box : kAttribBoxes)
        CheckDlgButton(dlg, box.id, AttribBoxChecked(attrib, box.id) ? BST_CHECKED : BST_UNCHECKED);
}

inline uint8_t CheckedAttribBoxes(HWND dlg) {
    return AttribFromBoxes([dlg](int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; });
}
