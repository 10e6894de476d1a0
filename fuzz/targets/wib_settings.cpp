// The "wibs" section of kiv.ini as a hand or another program left it: every
// value is within its limits, and what the wib writes back reads back the same.
#include <cstring>
#include <map>
#include <string>

#include "fuzz_support.h"
#include "settings.h"

namespace {

using Keys = std::map<std::string, std::string>;

// "key=value" lines; a value is a C string cut to what the wib's 256-byte buffer reads.
Keys KeysOf(FuzzText& in) {
    Keys keys;
    while (!in.done()) {
        const std::string line = in.line();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string value = line.substr(eq + 1, 255);
        keys[line.substr(0, eq)] = value.substr(0, value.find('\0'));
    }
    return keys;
}

void Read(WibsSettings& s, const Keys& keys) {
    SettingsFromKeys(s, [&](const char* key) {
        auto it = keys.find(key);
        return it == keys.end() ? std::string() : it->second;
    });
}

bool Same(const WibsSettings& a, const WibsSettings& b) {
    return SettingsToKeys(a) == SettingsToKeys(b) && std::strcmp(a.fontName, b.fontName) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    const Keys keys = KeysOf(in);
    WibsSettings s;
    Read(s, keys);

    for (int v : {s.scanAttrib, s.showColour, s.showMenu, s.confirmDelete, s.confirmCopy, s.confirmMove,
                  s.confirmOverwrite, s.confirmOverNew, s.confirmDelDir, s.fontHeight, s.fontWeight})
        FUZZ_CHECK(v >= -32768 && v <= 32767);
    FUZZ_CHECK(strnlen(s.fontName, sizeof s.fontName) <= kFaceNameMax);
    FUZZ_CHECK(s.fontName[0] != '\0');
    for (Colour c : {s.rgbExe, s.rgbHidSys, s.rgbReadOnly, s.rgbHidden, s.rgbSystem, s.rgbNormal})
        FUZZ_CHECK(c <= 0xFFFFFF);

    // Written and read back into a fresh record: the same settings.
    Keys written;
    for (const auto& [key, value] : SettingsToKeys(s)) written[key] = value;
    WibsSettings back;
    Read(back, written);
    FUZZ_CHECK(Same(back, s));

    // One colour text as typed: a colour it takes prints as a text that gives it again.
    for (const auto& [key, value] : keys) {
        const Colour c = ParseColour(value.c_str(), 0x1000000);
        if (c == 0x1000000) continue;
        char text[12];
        FormatColour(c, text, sizeof text);
        FUZZ_CHECK(ParseColour(text, 0x1000000) == c);
    }
    return 0;
}
