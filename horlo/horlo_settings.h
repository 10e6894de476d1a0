// The clock's options and their place in "horlo.ini".
#pragma once

#include <windows.h>

struct ClockOptions {
    bool onTop = false;
    bool heretic = false;
    bool showCaption = true;
    LOGFONTA font{};  // only height and face are set
    COLORREF colour = RGB(0, 0, 0);
};

// All fields zero except height and face.
LOGFONTA FontDescription(int height, const char* face);

// Reads the options; the position is `position` unless the file holds one.
ClockOptions LoadOptions(POINT* position);
// Writes the options, then the position.
void SaveOptions(const ClockOptions& options, POINT position);
