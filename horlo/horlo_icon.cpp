/*
 * Keeps the icon as rows of letters and turns it into colours in two steps: iconRow hands out a
 * row, and iconPixel translates one letter of it. Both only look up constant data, so rows and
 * letters can be taken in any order.
 */
#include "horlo_icon.h"

namespace {

// . clear  k black  w white  g light grey  d dark grey
const char* const kPicture[kIconSize] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwwwwwwwwwwwwwwwwddk",
    "kwwwwwwwwwwwwwwwwwwwwwwwwwwwdddk",
    "kwwggggggggggggggggggggggggggddk",
    "kwwggggggggggggggggggggggggggddk",
    "kwwggkkkkgkkkgggggkkkggkggkggddk",
    "kwwggkgggggggkgggggggkgkggkggddk",
    "kwwggkkkgggggkgggggggkgkggkggddk",
    "kwwgggggkggkkggkkggkkggkkkkggddk",
    "kwwgggggkggggkgkkggggkggggkggddk",
    "kwwggkggkggggkgggggggkggggkggddk",
    "kwwgggkkggkkkgggggkkkgggggkggddk",
    "kwwggggggggggggggggggggggggggddk",
    "kwwggggggggggggggggggggggggggddk",
    "kwwggggggggggggggggggggggggggddk",
    "kwdddddddddddddddddddddddddddddk",
    "kddddddddddddddddddddddddddddddk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};

}  // namespace

// A row outside 0..31 gives an empty string, not null; only its terminator may be read, so a
// caller must not index further columns.
const char* iconRow(int row) { return row >= 0 && row < kIconSize ? kPicture[row] : ""; }

// An unknown letter, the terminator included, leaves *pixel as it was, so test the result before
// using the pixel.
bool iconPixel(char letter, IconPixel* pixel) {
    switch (letter) {
    // Clear has the same colour values as 'k'; only `opaque` tells them apart.
    case '.': *pixel = {false, 0, 0, 0}; return true;
    case 'k': *pixel = {true, 0, 0, 0}; return true;
    case 'w': *pixel = {true, 255, 255, 255}; return true;
    case 'g': *pixel = {true, 192, 192, 192}; return true;
    case 'd': *pixel = {true, 128, 128, 128}; return true;
    default: return false;
    }
}
