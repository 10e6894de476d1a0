#include "splash_core.h"

#include <cctype>

#include "suite_facts.h"

uint32_t DurationFromCommandLine(const char* commandLine) {
    constexpr uint32_t kDefaultSeconds = 10;
    constexpr uint64_t kLongest = UINT32_MAX;
    const char* p = commandLine ? commandLine : "";
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0') return kDefaultSeconds * 1000;

    // Read like atoi: an optional sign, then digits up to the first other character.
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    uint64_t seconds = 0;
    for (; isdigit(static_cast<unsigned char>(*p)); ++p) {
        seconds = seconds * 10 + static_cast<uint64_t>(*p - '0');
        if (seconds > kLongest) seconds = kLongest;  // held, so that long texts cannot wrap
    }
    if (negative) return 0;
    const uint64_t ms = seconds * 1000;
    return static_cast<uint32_t>(ms > kLongest ? kLongest : ms);
}

// Sizes from the platform are held to screen coordinates first, so the centring cannot overflow.
SplashPlacement CentredPlacement(int screenWidth, int screenHeight, int logoWidth, int logoHeight) {
    screenWidth = HoldCoord(screenWidth);
    screenHeight = HoldCoord(screenHeight);
    logoWidth = HoldCoord(logoWidth);
    logoHeight = HoldCoord(logoHeight);
    return SplashPlacement{(screenWidth - logoWidth) >> 1, (screenHeight - logoHeight) >> 1, logoWidth, logoHeight + 1};
}

bool TimeIsUp(uint32_t start, uint32_t now, uint32_t duration) { return now - start > duration; }
