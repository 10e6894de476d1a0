// The group attribute dialog (dialog 501, GROUPATTRIBSDLGPROC): the attributes
// that all selected files share, and the set they are to get.
#pragma once

#include <windows.h>

#include <cstdint>

#include "group_attribs_dialog_ids.h"

INT_PTR CALLBACK GROUPATTRIBSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Opens on the shared bits in `attrib`; true on "Accept", with exactly the checked
// bits in `attrib`. "&Cancel" leaves it as it was.
bool RunGroupAttribsDialog(HINSTANCE instance, HWND owner, uint8_t& attrib);
