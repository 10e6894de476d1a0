/*
 * Turns ini text and raw numbers into values the clock can use, substituting a default for
 * unusable ones.
 */
#include "settings_values.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

int ParseIniInt(const char* text, int fallback) {
    char* end = nullptr;
    errno = 0;
    const long value = strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

// The remainder keeps the sign: -1 gives -1, then 255; 256 gives 0.
int ColourComponent(int value) { return ((value % 256) + 256) % 256; }

int FontHeightFromIni(int value) {
    // Beyond this the window would be larger than any screen.
    constexpr int kLargest = 400;
    return value >= -kLargest && value <= kLargest ? value : kDefaultFontHeight;
}
