/*
 * Moves the clock's options between ClockOptions and the ini file, one key a value. Numbers pass
 * through ReadInt and WriteInt as decimal text, while the face name is stored as it is.
 * LoadOptions and SaveOptions must agree on sections and keys, or a saved value is not found again
 * and its default returns.
 */
#include "horlo_settings.h"

#include <cstdio>

#include "settings_values.h"
#include "suite_facts.h"

namespace {

// Read as text: a key that holds no number keeps its default, and negative values survive.
int ReadInt(const char* section, const char* key, int fallback) {
    char text[32];
    GetPrivateProfileStringA(section, key, "", text, sizeof text, kHorloIni);
    return ParseIniInt(text, fallback);
}

void WriteInt(const char* section, const char* key, int value) {
    // Room enough for the longest int, -2147483648: 11 characters and the terminator.
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    WritePrivateProfileStringA(section, key, text, kHorloIni);
}

}  // namespace

LOGFONTA FontDescription(int height, const char* face) {
    LOGFONTA font{};
    font.lfHeight = height;
    CopyText(font.lfFaceName, face);
    return font;
}

// `position` goes in as well as out: the caller fills it first, since its values are the fallback
// for missing keys.
ClockOptions LoadOptions(POINT* position) {
    ClockOptions o;
    // The defaults are those of a fresh ClockOptions. A number other than 0, even -1, turns the
    // option on.
    o.onTop = ReadInt("Options", "On top", o.onTop) != 0;
    o.heretic = ReadInt("Options", "Heretic mode", o.heretic) != 0;
    o.showCaption = ReadInt("Options", "Show caption", o.showCaption) != 0;
    // Held to screen coordinates here, so that the frame built on them cannot overflow.
    position->x = HoldCoord(ReadInt("Options", "Pos left", position->x));
    position->y = HoldCoord(ReadInt("Options", "Pos top", position->y));

    o.colour = RGB(ColourComponent(ReadInt("Font", "Type red", 0)), ColourComponent(ReadInt("Font", "Type green", 0)),
                   ColourComponent(ReadInt("Font", "Type blue", 0)));
    char face[kFaceChars + 1];
    GetPrivateProfileStringA("Font", "Type face", kDefaultFace, face, sizeof face, kHorloIni);
    o.font = FontDescription(FontHeightFromIni(ReadInt("Font", "Type size", kDefaultFontHeight)), face);
    return o;
}

void SaveOptions(const ClockOptions& o, POINT position) {
    WriteInt("Options", "On top", o.onTop);
    WriteInt("Options", "Heretic mode", o.heretic);
    WriteInt("Options", "Show caption", o.showCaption);
    // The colour is split over three keys, which LoadOptions joins again with RGB.
    WriteInt("Font", "Type red", GetRValue(o.colour));
    WriteInt("Font", "Type green", GetGValue(o.colour));
    WriteInt("Font", "Type blue", GetBValue(o.colour));
    WritePrivateProfileStringA("Font", "Type face", o.font.lfFaceName, kHorloIni);
    WriteInt("Font", "Type size", static_cast<int>(o.font.lfHeight));
    WriteInt("Options", "Pos left", static_cast<int>(position.x));
    WriteInt("Options", "Pos top", static_cast<int>(position.y));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kHorloIni);  // flush
}
