// Stop-gap for core functions that the core library does not have yet
// (command line and settings file). Built only while core/ lacks its own
// command_line.cpp and settings.cpp; see CMakeLists.txt. Delete once both exist.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "command_line.h"
#include "settings.h"

#ifndef WIBS_CORE_HAS_COMMAND_LINE
// Blanks and tabs part words except inside quotes. A quote flips that state wherever it stands and
// is dropped; a backslash is an ordinary character, so "C:\a b\" gives the one word C:\a b\. An
// unclosed quote runs to the end of the line. The line must not be null.
std::vector<std::string> SplitCommandWords(const char* line) {
    std::vector<std::string> words;
    const char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        // Without this, trailing blanks would add an empty word. An empty pair of quotes still
        // adds one.
        if (!*p) break;
        std::string word;
        bool quoted = false;
        for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
            if (*p == '"')
                quoted = !quoted;
            else
                word += *p;
        }
        words.push_back(word);
    }
    return words;
}

// Takes switches up to the first word without a leading '-', which may then be the start
// directory. words[0] is passed over. An unknown switch is skipped alone, so a separate value
// after it ends the switches.
WibsCommandLine ParseWibsCommandLine(const std::vector<std::string>& words) {
    WibsCommandLine c;
    size_t i = 1;
    for (; i < words.size() && !words[i].empty() && words[i][0] == '-'; ++i) {
        const std::string& w = words[i];
        const char letter = w.size() > 1 ? w[1] : '\0';
        int* target = nullptr;
        switch (letter) {
        case 'x': target = &c.iconPos.x; break;
        case 'y': target = &c.iconPos.y; break;
        case 'l': target = &c.openRect.left; break;
        case 't': target = &c.openRect.top; break;
        case 'r': target = &c.openRect.width; break;
        case 'b': target = &c.openRect.height; break;
        case 's': target = &c.sortKey; break;
        default: continue;
        }
        // Both -x40 and -x 40 give 40. The next word is taken even if it starts with '-', so -x -5
        // gives -5.
        if (w.size() > 2) {
            *target = atoi(w.c_str() + 2);
        } else if (i + 1 < words.size()) {
            *target = atoi(words[++i].c_str());
        } else {
            *target = -1;
        }
    }
    // Also catches the -1 of a bare -s at the end of the line.
    if (c.sortKey < 0 || c.sortKey > 3) c.sortKey = 1;
    if (i < words.size()) {
        const std::string& w = words[i];
        if (w.size() >= 2 && isalpha(static_cast<unsigned char>(w[0])) && w[1] == ':') {
            if (w.size() >= MAX_PATH)
                c.startDirRefused = true;
            else
                c.startDir = w;
        }
    }
    return c;
}

// A field of -1 counts as not given. Left and top derive from pos, so pos must be settled first.
void FillOpenRectDefaults(const IconPos& pos, OpenRect& rect) {
    if (rect.left == -1) rect.left = pos.x + kOpenOffsetX;
    if (rect.top == -1) rect.top = pos.y;
    if (rect.width == -1) rect.width = kDefaultOpenWidth;
    if (rect.height == -1) rect.height = kDefaultOpenHeight;
}

// Writes what ParseWibsCommandLine reads back. The quotes enclose drive and directory together,
// keeping them one word: C and \a b give "C:\a b".
bool FormatRestartArguments(const IconPos& pos, const OpenRect& rect, int sortKey, const char* drive, const char* dir,
                            char* out, size_t cap) {
    const char* quote = strchr(dir, ' ') ? "\"" : "";
    const int n = snprintf(out, cap, "-x %d -y %d -l %d -t %d -r %d -b %d -s %d %s%s:%s%s", pos.x, pos.y, rect.left,
                           rect.top, rect.width, rect.height, sortKey, quote, drive, dir, quote);
    // snprintf returns the length the full text needs, so n equal to cap already means a lost
    // character. A cut command line is emptied.
    if (n < 0 || static_cast<size_t>(n) >= cap) {
        if (cap) out[0] = '\0';
        return false;
    }
    return true;
}
#endif

#ifndef WIBS_CORE_HAS_SETTINGS
namespace {
struct IntKey {
    const char* key;
    int WibsSettings::*field;
};
// ReadSettings and WriteSettings both walk this table, so one row here is enough to load and save
// another int field.
constexpr IntKey kIntKeys[] = {
    {"scanAttrib", &WibsSettings::scanAttrib},         {"showColour", &WibsSettings::showColour},
    {"showMenu", &WibsSettings::showMenu},             {"confirmDelete", &WibsSettings::confirmDelete},
    {"confirmCopy", &WibsSettings::confirmCopy},       {"confirmMove", &WibsSettings::confirmMove},
    {"confirmOverwrite", &WibsSettings::confirmOverwrite}, {"confirmOverNew", &WibsSettings::confirmOverNew},
    {"confirmDelDir", &WibsSettings::confirmDelDir},   {"fontHeight", &WibsSettings::fontHeight},
    {"fontWeight", &WibsSettings::fontWeight},
};
}  // namespace

void ReadSettings(WibsSettings& s, const char* iniFile) {
    // The present value is the default for a missing key, so s must be filled before the call. The
    // cast keeps the low 16 bits with their sign: 65535 becomes -1.
    for (const IntKey& k : kIntKeys)
        s.*k.field = static_cast<int16_t>(GetPrivateProfileIntA(kSettingsSection, k.key, s.*k.field, iniFile));
    // Read into a buffer of its own, because s.fontName is the default being read from during the
    // call.
    char face[kFaceNameMax + 1];
    GetPrivateProfileStringA(kSettingsSection, "fontName", s.fontName, face, sizeof face, iniFile);
    snprintf(s.fontName, sizeof s.fontName, "%s", face);
}

bool WriteSettings(const WibsSettings& s, const char* iniFile) {
    char text[16];
    for (const IntKey& k : kIntKeys) {
        snprintf(text, sizeof text, "%d", s.*k.field);
        WritePrivateProfileStringA(kSettingsSection, k.key, text, iniFile);
    }
    return WritePrivateProfileStringA(kSettingsSection, "fontName", s.fontName, iniFile) != 0;
}
#endif
