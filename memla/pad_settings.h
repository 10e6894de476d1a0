// The pad's settings: section "Memla" of "kiv.ini" in the Windows directory.
#pragma once

#include <optional>
#include <string>

#include "pad_geometry.h"

inline constexpr char kPadSection[] = "Memla";
inline constexpr size_t kFaceMax = 31;

struct PadSettings {
    bool iconic = false;
    std::optional<Box> winpos;  // nothing: the pad keeps its creation place
    bool preset = true;
    int fontHeight = -14;
    int fontWeight = 400;
    Rgb fontColour{};
    std::string fontFace = "Arial";
};

// Missing or malformed values take their defaults.
PadSettings ReadPadSettings();
void WritePadSettings(const PadSettings& settings);
