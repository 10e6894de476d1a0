#include "settings_values.h"

int colourComponent(int value) { return ((value % 256) + 256) % 256; }

int fontHeightFromIni(int value) {
    // Beyond this the window would be larger than any screen.
    constexpr int kLargest = 400;
    return value >= -kLargest && value <= kLargest ? value : kDefaultFontHeight;
}
