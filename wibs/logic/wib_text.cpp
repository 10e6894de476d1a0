/*
 * Builds and trims a wib's texts in buffers the caller owns. The path and popup formatters pass
 * snprintf's result through one length check and report failure with an empty text, while the
 * column formatters return nothing and let snprintf cut. Parent paths are formed first and then
 * shortened in place.
 */
#include "wib_text.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "file_routines.h"

void UpperAscii(char* text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// snprintf returns the length it wanted without the NUL, so n equal to cap already means a cut
// text. With cap 0 the buffer is left untouched.
bool Fits(int n, size_t cap, char* out) {
    if (n < 0 || static_cast<size_t>(n) >= cap) {
        if (cap) out[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace

bool FormatDirText(const char* drive, const char* dir, char* out, size_t cap) {
    return Fits(snprintf(out, cap, "%s:%s", drive, dir), cap, out);
}

// "c:\dos\bin" becomes "c:\dos", and "c:\dos" becomes "c:\". A root stays as it is and still
// returns true.
bool CutToParent(char* path) {
    char* last = strrchr(path, '\\');
    if (!last) return false;
    if (last > path && last[-1] == ':')
        last[1] = '\0';
    else
        last[0] = '\0';
    return true;
}

bool ChildDirPath(const char* drive, const char* dir, const char* name, char* out, size_t cap) {
    if (strcmp(name, "..") != 0) return JoinEntryPath(drive, dir, name, out, cap);
    if (!FormatDirText(drive, dir, out, cap)) return false;
    CutToParent(out);
    return true;
}

void TrimBlanks(char* text) {
    size_t n = strlen(text);
    while (n && IsBlank(text[n - 1])) text[--n] = '\0';
    size_t lead = 0;
    while (IsBlank(text[lead])) ++lead;
    // The tail went first, so n is the length still to keep; the + 1 carries the NUL. "  ab " has
    // n 4 and lead 2, so 3 bytes move. An all-blank text ends with both at 0.
    memmove(text, text + lead, n - lead + 1);
}

void CutAtBlank(char* text) {
    for (; *text; ++text)
        if (IsBlank(*text)) {
            *text = '\0';
            return;
        }
}

void FormatSizeColumn(uint64_t size, bool isDir, char* out, size_t cap) {
    if (isDir)
        snprintf(out, cap, "<dir>");
    else
        snprintf(out, cap, "%10" PRIu64, size);
}

void FormatDateColumn(uint16_t d, char* out, size_t cap) {
    // Years count from 1980: a year field of 44 gives (44 + 80) % 100 = 24.
    const unsigned day = d & 0x1F, month = (d >> 5) & 0x0F, year = ((d >> 9) + 80) % 100;
    snprintf(out, cap, "%2u-%02u-%02u", day, month, year);
}

void FormatTimeColumn(uint16_t t, char* out, size_t cap) {
    snprintf(out, cap, "%2u:%02u", static_cast<unsigned>(t >> 11), static_cast<unsigned>((t >> 5) & 0x3F));
}

void FormatAttribColumn(uint8_t a, char* out, size_t cap) {
    snprintf(out, cap, "%c%c%c%c", (a & 0x01) ? 'r' : '-', (a & 0x02) ? 'h' : '-', (a & 0x04) ? 's' : '-',
             (a & 0x20) ? 'a' : '-');
}

bool FormatEntryDate(uint16_t d, char* out, size_t cap) {
    return Fits(snprintf(out, cap, "%02u-%02u-%4u", d & 31u, (d >> 5) & 15u, ((d >> 9) & 127u) + 1980u), cap, out);
}

bool FormatEntryTime(uint16_t t, char* out, size_t cap) {
    return Fits(snprintf(out, cap, "%02u:%02u:%02u", static_cast<unsigned>(t >> 11), (t >> 5) & 63u, (t & 31u) * 2u),
                cap, out);
}

bool FormatEntrySize(uint64_t size, char* out, size_t cap) {
    return Fits(snprintf(out, cap, "%" PRIu64 " bytes", size), cap, out);
}
