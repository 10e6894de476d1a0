#include "horlo_settings.h"

#include <cstdio>

#include "settings_values.h"
#include "suite_facts.h"

namespace {

// Read as text: a key that holds no number keeps its default, and negative values survive.
int readInt(const char* section, const char* key, int fallback) {
    char text[32];
    GetPrivateProfileStringA(section, key, "", text, sizeof text, kIniFile);
    return parseIniInt(text, fallback);
}

void writeInt(const char* section, const char* key, int value) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    WritePrivateProfileStringA(section, key, text, kIniFile);
}

}  // namespace

LOGFONTA fontDescription(int height, const char* face) {
    LOGFONTA font{};
    font.lfHeight = height;
    CopyText(font.lfFaceName, face);
    return font;
}

ClockOptions loadOptions(POINT* position) {
    ClockOptions o;
    o.onTop = readInt("Options", "On top", o.onTop) != 0;
    o.heretic = readInt("Options", "Heretic mode", o.heretic) != 0;
    o.showCaption = readInt("Options", "Show caption", o.showCaption) != 0;
    position->x = readInt("Options", "Pos left", position->x);
    position->y = readInt("Options", "Pos top", position->y);

    o.colour = RGB(colourComponent(readInt("Font", "Type red", 0)), colourComponent(readInt("Font", "Type green", 0)),
                   colourComponent(readInt("Font", "Type blue", 0)));
    char face[kFaceChars + 1];
    GetPrivateProfileStringA("Font", "Type face", kDefaultFace, face, sizeof face, kIniFile);
    o.font = fontDescription(fontHeightFromIni(readInt("Font", "Type size", kDefaultFontHeight)), face);
    return o;
}

void saveOptions(const ClockOptions& o, POINT position) {
    writeInt("Options", "On top", o.onTop);
    writeInt("Options", "Heretic mode", o.heretic);
    writeInt("Options", "Show caption", o.showCaption);
    writeInt("Font", "Type red", GetRValue(o.colour));
    writeInt("Font", "Type green", GetGValue(o.colour));
    writeInt("Font", "Type blue", GetBValue(o.colour));
    WritePrivateProfileStringA("Font", "Type face", o.font.lfFaceName, kIniFile);
    writeInt("Font", "Type size", static_cast<int>(o.font.lfHeight));
    writeInt("Options", "Pos left", static_cast<int>(position.x));
    writeInt("Options", "Pos top", static_cast<int>(position.y));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kIniFile);  // flush
}
