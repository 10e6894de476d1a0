// The clock's icon as a text picture: one letter a pixel. No window code here.
#pragma once

inline constexpr int kIconSize = 32;

struct IconPixel {
    bool opaque;
    unsigned char red, green, blue;
};

// kIconSize rows of kIconSize letters.
const char* iconRow(int row);
// The pixel a letter stands for; false for a letter the picture may not use.
bool iconPixel(char letter, IconPixel* pixel);
