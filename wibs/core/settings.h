// The wib's lasting options, section "wibs" of kiv.ini: the record with its
// defaults, the colour texts, and reading and writing the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "suite_facts.h"

// A colour laid out as the platform's COLORREF: red low byte, then green, then blue.
using Colour = uint32_t;
constexpr Colour MakeColour(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int ColourRed(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int ColourGreen(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColourBlue(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr size_t kFaceNameMax = 30;  // characters of "fontName" that are read

struct WibsSettings {
    int scanAttrib = 1;
    int showColour = 0;
    int showMenu = 0;
    int confirmDelete = 1;
    int confirmCopy = 1;
    int confirmMove = 1;
    int confirmOverwrite = 1;
    int confirmOverNew = 0;
    int confirmDelDir = 1;
    int fontHeight = -15;
    int fontWeight = 400;
    char fontName[kFaceNameMax + 1] = "Arial";
    Colour rgbExe = MakeColour(0, 128, 0);
    Colour rgbHidSys = MakeColour(128, 0, 128);
    Colour rgbReadOnly = MakeColour(128, 0, 0);
    Colour rgbHidden = MakeColour(128, 128, 0);
    Colour rgbSystem = MakeColour(0, 128, 128);
    Colour rgbNormal = MakeColour(0, 0, 0);
};

constexpr const char* kSettingsSection = "wibs";

// "r,g,b" with each in 0..255 gives that colour; anything else keeps current.
Colour ParseColour(const char* text, Colour current);
// "%d,%d,%d" of red, green and blue; cap of 12 always suffices.
void FormatColour(Colour colour, char* out, size_t cap);

// The keys and their texts in the order they are written.
std::vector<std::pair<std::string, std::string>> SettingsToKeys(const WibsSettings& settings);
// Sets each key from lookup(key), which gives "" for a missing key (the default stays).
// A malformed number keeps the default.
void SettingsFromKeys(WibsSettings& settings, const std::function<std::string(const char* key)>& lookup);

// The profile file calls. Reading starts from the defaults, so a missing file, section or key
// gives them. iniFile defaults to the bare name, so it lies in the Windows directory.
void ReadSettings(WibsSettings& settings, const char* iniFile = kSuiteIni);
bool WriteSettings(const WibsSettings& settings, const char* iniFile = kSuiteIni);
