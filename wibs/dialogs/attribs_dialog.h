// The file information popup "attribs" (ATTRIBSDLGPROC): one file's attribute
// boxes, name, size, stamp and the program that opens it. It has no buttons to
// accept: a mouse button released on it, or Esc, applies the boxes.
#pragma once

#include <windows.h>

#include <cstdint>

#include "attribs_dialog_ids.h"
#include "dir_scan.h"

// The file the popup is for, copied from the wib: a listing read again or a
// directory entered while the popup is open cannot pull it away.
struct AttribsRequest {
    char drive[2] = "";
    char dir[kWibPathMax] = "";  // from the root, leading backslash
    char name[kEntryNameMax] = "";
    uint64_t size = 0;
    uint16_t date = 0, time = 0;
    uint8_t attrib = 0;  // the entry's byte; the byte written when the popup returns 1
    POINT at{0, 0};      // screen point the popup opens at
};

INT_PTR CALLBACK ATTRIBSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Opens the popup modally; 1 when it changed the file's attributes (request.attrib
// then holds the new byte), else 0.
INT_PTR RunAttribsDialog(HINSTANCE instance, HWND owner, AttribsRequest& request);
