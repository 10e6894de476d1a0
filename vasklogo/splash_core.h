// The splash window's arithmetic: how long to show, where to stand, when to go.
// No <windows.h>, so it is tested on its own.
#pragma once

#include <cstdint>

// Milliseconds to show the logo for the program's command line (everything
// after the program name): the first word as decimal seconds, 10 without one,
// 0 (no limit) for a negative number. Seconds beyond what 32-bit milliseconds
// hold are held at the largest duration instead of wrapping round to a short one.
uint32_t DurationFromCommandLine(const char* commandLine);

struct SplashPlacement {
    int left, top, width, height;
};
// The window for a w x h logo, centred on a screen of the given size (every size
// held to kCoordMin..kCoordMax first).
SplashPlacement CentredPlacement(int screenWidth, int screenHeight, int logoWidth, int logoHeight);

// True once more than `duration` ms have passed since `start` (tick counts that may wrap).
bool TimeIsUp(uint32_t start, uint32_t now, uint32_t duration);
