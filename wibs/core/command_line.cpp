/*
 * Turns a wib's command line into settings and writes settings back as restart arguments.
 * SplitCommandWords makes the words; ParseWibsCommandLine reads the leading options through
 * OptionTarget and OptionValue, then looks at one path word. Open-rectangle fields left at -1 are
 * filled by FillOpenRectDefaults from the icon position, so it has to run after parsing.
 * FormatRestartArguments writes the same option letters, so the parser can read them back.
 */
#include "command_line.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "dir_scan.h"
#include "suite_facts.h"

namespace {

// Decimal with an optional sign, up to the first non-digit; no digits give 0.
// Saturates instead of overflowing.
int ReadDecimal(const char* text) {
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Stops growing once it reaches INT_MAX, so value peaks near ten times that, well within
        // long long; further digits are consumed without effect.
        if (value < INT_MAX) value = value * 10 + (*text - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Coordinates are held to the range the describe record carries, so that the
// open rectangle's defaults cannot overflow; the sort key is read as it is.
int OptionValue(char letter, const char* text) {
    const int value = ReadDecimal(text);
    return letter == 's' ? value : HoldCoord(value);
}

// The field an option letter sets, or null for an unknown letter or a lone "-". Note that r and b
// carry width and height, not edges.
int* OptionTarget(WibsCommandLine& cl, char letter) {
    switch (letter) {
    case 'x': return &cl.iconPos.x;
    case 'y': return &cl.iconPos.y;
    case 'l': return &cl.openRect.left;
    case 't': return &cl.openRect.top;
    case 'r': return &cl.openRect.width;
    case 'b': return &cl.openRect.height;
    case 's': return &cl.sortKey;
    default: return nullptr;
    }
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::vector<std::string> SplitCommandWords(const char* commandLine) {
    std::vector<std::string> words;
    if (!commandLine) return words;
    std::string word;
    // inWord is kept apart from word's content so that "" still yields an empty word. Quotes may
    // open mid-word: a"b c"d gives ab cd.
    bool inWord = false, quoted = false;
    for (const char* p = commandLine; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += *p;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

WibsCommandLine ParseWibsCommandLine(const std::vector<std::string>& words) {
    WibsCommandLine cl;
    size_t i = 1;
    while (i < words.size() && !words[i].empty() && words[i][0] == '-') {
        const std::string& word = words[i];
        const char letter = word.size() > 1 ? word[1] : '\0';
        int* target = OptionTarget(cl, letter);
        if (!target) {
            ++i;  // an unknown letter skips only its own word
            continue;
        }
        // "-x10" and "-x 10" read alike. The separate value may itself start with a minus, so "-x
        // -1" keeps -1.
        if (word.size() > 2) {
            *target = OptionValue(letter, word.c_str() + 2);
            i += 1;
        } else if (i + 1 < words.size()) {
            *target = OptionValue(letter, words[i + 1].c_str());
            i += 2;
        } else {
            *target = -1;
            i += 1;
        }
    }
    // Checked after the loop, so a trailing -s without a value, stored as -1, also ends as 1.
    if (cl.sortKey < 0 || cl.sortKey > 3) cl.sortKey = 1;
    if (i < words.size()) {
        const std::string& word = words[i];
        if (word.size() >= 2 && IsAsciiLetter(word[0]) && word[1] == ':') {
            // Strictly less, which leaves room for the terminating null: 259 characters at most.
            if (word.size() < kWibPathMax) {
                cl.startDir = word;
            } else {
                cl.startDirRefused = true;
            }
        }
    }
    return cl;
}

void FillOpenRectDefaults(const IconPos& pos, OpenRect& rect) {
    // Added as long long so the sum cannot overflow before it is held; x = 10 gives 82.
    if (rect.left == -1) rect.left = HoldCoord(static_cast<long long>(pos.x) + kOpenOffsetX);
    if (rect.top == -1) rect.top = pos.y;
    if (rect.width == -1) rect.width = kDefaultOpenWidth;
    if (rect.height == -1) rect.height = kDefaultOpenHeight;
}

bool FormatRestartArguments(const IconPos& pos, const OpenRect& rect, int sortKey, const char* drive, const char* dir,
                            char* out, size_t cap) {
    if (!out || cap == 0) return false;
    out[0] = '\0';
    if (!drive || !dir) return false;
    const char* format = std::strpbrk(dir, " \t") ? "-x %d -y %d -l %d -t %d -r %d -b %d -s %d \"%s:%s\""
                                                  : "-x %d -y %d -l %d -t %d -r %d -b %d -s %d %s:%s";
    int n = std::snprintf(out, cap, format, pos.x, pos.y, rect.left, rect.top, rect.width, rect.height, sortKey, drive,
                          dir);
    // snprintf returns the length it needed, so n equal to cap already means a cut-off text.
    if (n < 0 || static_cast<size_t>(n) >= cap) {
        out[0] = '\0';
        return false;
    }
    return true;
}
