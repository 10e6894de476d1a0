/*
 * Moves the pad's settings between a PadSettings and its section of the ini file, one key at a
 * time. Reading goes through text for every key, numbers included, so each one can fall back to
 * its default on its own.
 */
#include "pad_settings.h"

#include <windows.h>

#include <cstdlib>

namespace {

std::string ReadText(const char* key, const char* fallback) {
    char text[256];
    GetPrivateProfileStringA(kPadSection, key, fallback, text, sizeof text, kSuiteIni);
    return text;
}

// GetPrivateProfileInt gives no negative numbers on every system; the font
// height is one.
int ReadInt(const char* key, int fallback) {
    const std::string text = ReadText(key, "");
    char* end = nullptr;
    const long long v = strtoll(text.c_str(), &end, 10);
    // Text with no leading number, or one outside 16 bits, gives the fallback; "12abc" still reads
    // as 12.
    if (end == text.c_str() || v < -32768 || v > 32767) return fallback;
    return static_cast<int>(v);
}

void Write(const char* key, const std::string& value) {
    WritePrivateProfileStringA(kPadSection, key, value.c_str(), kSuiteIni);
}

}  // namespace

PadSettings ReadPadSettings() {
    PadSettings s;
    s.iconic = ReadInt("iconic", 0) != 0;
    s.winpos = ParseWinpos(ReadText("winpos", ""));
    s.preset = ReadInt("preset", 8) != 0;
    s.fontHeight = ReadInt("fontHeight", -14);
    s.fontWeight = ReadInt("fontWeight", 400);
    // Two fallbacks: the default text serves a missing key, and Rgb{} a present but malformed one.
    s.fontColour = ParseColour(ReadText("fontColour", "0 0 0")).value_or(Rgb{});
    s.fontFace = ReadText("fontFace", "Arial");
    // A LOGFONT face name holds 32 characters with its terminator, so 31 is the most that fits.
    if (s.fontFace.size() > kFaceMax) s.fontFace.resize(kFaceMax);
    return s;
}

void WritePadSettings(const PadSettings& s) {
    Write("iconic", s.iconic ? "1" : "0");
    // Without a place the key is left alone, and an older value in the file survives.
    if (s.winpos) Write("winpos", FormatWinpos(*s.winpos));
    Write("preset", s.preset ? "8" : "0");
    Write("fontHeight", std::to_string(s.fontHeight));
    Write("fontWeight", std::to_string(s.fontWeight));
    Write("fontColour", FormatColour(s.fontColour));
    Write("fontFace", s.fontFace);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kSuiteIni);  // flush
}
