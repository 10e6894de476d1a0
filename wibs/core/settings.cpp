// The settings record as key texts and back; the file calls are in settings_win.cpp.
#include "settings.h"

#include <cstdio>
#include <cstring>

namespace {

// Ties a key text to the field it stands for through a member pointer. Writing and reading loop
// over the same table, so an integer option added there is handled in both directions.
struct IntKey {
    const char* key;
    int WibsSettings::*field;
};
struct ColourKey {
    const char* key;
    Colour WibsSettings::*field;
};

// In the order they are written: the integers, the face name, the colours.
const IntKey kIntKeys[] = {
    {"scanAttrib", &WibsSettings::scanAttrib},
    {"showColour", &WibsSettings::showColour},
    {"showMenu", &WibsSettings::showMenu},
    {"confirmDelete", &WibsSettings::confirmDelete},
    {"confirmCopy", &WibsSettings::confirmCopy},
    {"confirmMove", &WibsSettings::confirmMove},
    {"confirmOverwrite", &WibsSettings::confirmOverwrite},
    {"confirmOverNew", &WibsSettings::confirmOverNew},
    {"confirmDelDir", &WibsSettings::confirmDelDir},
    {"fontHeight", &WibsSettings::fontHeight},
    {"fontWeight", &WibsSettings::fontWeight},
};
constexpr const char* kFontNameKey = "fontName";
const ColourKey kColourKeys[] = {
    {"rgbExe", &WibsSettings::rgbExe},           {"rgbHidSys", &WibsSettings::rgbHidSys},
    {"rgbReadOnly", &WibsSettings::rgbReadOnly}, {"rgbHidden", &WibsSettings::rgbHidden},
    {"rgbSystem", &WibsSettings::rgbSystem},     {"rgbNormal", &WibsSettings::rgbNormal},
};

// Blanks, an optional sign and decimal digits; stops at the first other character.
// False when there are no digits or the value leaves the 16-bit range.
bool ReadInt16(const char*& p, int& value) {
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    // Either sign is consumed, but only a minus is remembered.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Testing after each digit keeps v at 327689 or less, so a long run of digits cannot
        // overflow. 32768 itself must pass here because -32768 is valid; the range test after the
        // loop refuses it without a minus.
        if (v > 32768) return false;
    }
    if (negative) v = -v;
    if (v < -32768 || v > 32767) return false;
    // Reached only on success, so a failed read leaves the caller's value as it was.
    value = static_cast<int>(v);
    return true;
}

}  // namespace

Colour ParseColour(const char* text, Colour current) {
    if (!text) return current;
    int rgb[3];
    const char* p = text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The comma must directly follow the number, while blanks after it are skipped by
            // ReadInt16: "1, 2,3" is read, "1 ,2,3" keeps current.
            if (*p != ',') return current;
            ++p;
        }
        // ReadInt16 accepts the whole 16-bit range, so 300 or -1 gets through it and is turned
        // down here. The parts are gathered in rgb first, so a bad third number cannot leave a
        // half-changed colour.
        if (!ReadInt16(p, rgb[i]) || rgb[i] < 0 || rgb[i] > 255) return current;
    }
    return MakeColour(rgb[0], rgb[1], rgb[2]);
}

void FormatColour(Colour colour, char* out, size_t cap) {
    if (!out || cap == 0) return;
    int n = std::snprintf(out, cap, "%d,%d,%d", ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
    // A cut text could still read as a valid but different colour, such as "0,0,12" for "0,0,128",
    // so it is emptied instead.
    if (n < 0 || static_cast<size_t>(n) >= cap) out[0] = '\0';
}

std::vector<std::pair<std::string, std::string>> SettingsToKeys(const WibsSettings& settings) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& k : kIntKeys) {
        // Stored as 16-bit values.
        keys.emplace_back(k.key, std::to_string(static_cast<int16_t>(settings.*k.field)));
    }
    // The bounded length keeps the read inside the array even if fontName holds no NUL.
    keys.emplace_back(kFontNameKey, std::string(settings.fontName, strnlen(settings.fontName, kFaceNameMax)));
    for (const auto& k : kColourKeys) {
        char text[16];
        FormatColour(settings.*k.field, text, sizeof text);
        keys.emplace_back(k.key, text);
    }
    return keys;
}

// Fields are overwritten one by one and the rest keep what they held, so settings must be filled
// in beforehand. A bad text affects only its own key.
void SettingsFromKeys(WibsSettings& settings, const std::function<std::string(const char* key)>& lookup) {
    for (const auto& k : kIntKeys) {
        std::string text = lookup(k.key);
        const char* p = text.c_str();
        int value;
        // The empty text of a missing key has no digits and fails in ReadInt16, so it needs no
        // test of its own.
        if (ReadInt16(p, value)) settings.*k.field = value;
    }
    std::string face = lookup(kFontNameKey);
    // Without this test a missing key would replace the default face with an empty name.
    if (!face.empty()) {
        CopyText(settings.fontName, face.c_str());  // a face name may be cut to what is read
    }
    for (const auto& k : kColourKeys) {
        std::string text = lookup(k.key);
        // The field's present colour is passed as the fallback, so a malformed text just stores
        // the same colour again.
        if (!text.empty()) settings.*k.field = ParseColour(text.c_str(), settings.*k.field);
    }
}
