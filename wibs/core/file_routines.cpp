// The window-free half of the file routines.
#include "file_routines.h"

#include <cstdio>
#include <cstring>

// Years count from 1980 in the top seven bits, so the caller must pass 1980 to 2107. 15 March 2024
// gives 44 << 9 | 3 << 5 | 15 = 22639.
uint16_t PackDosDate(int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t PackDosTime(int hour, int minute, int second) {
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

bool JoinEntryPath(const char* drive, const char* dir, const char* name, char* out, size_t cap) {
    if (!out || cap == 0) return false;
    out[0] = '\0';
    if (!drive || !dir || !name) return false;
    bool root = dir[0] == '\\' && dir[1] == '\0';
    int n = std::snprintf(out, cap, root ? "%s:%s%s" : "%s:%s\\%s", drive, dir, name);
    // snprintf returns the length the whole text needs without its NUL, so n equal to cap already
    // means a cut path.
    if (n < 0 || static_cast<size_t>(n) >= cap) {
        out[0] = '\0';
        return false;
    }
    return true;
}

std::vector<std::string> TargetDirectories(const char* target) {
    std::vector<std::string> dirs;
    if (!target || !target[0] || target[1] != ':' || target[2] != '\\') return dirs;
    for (const char* p = target + 3; *p; ++p) {
        // The scan starts behind "X:\", so the root is not listed, and neither is the last part,
        // which no backslash follows.
        if (*p == '\\') dirs.emplace_back(target, static_cast<size_t>(p - target));
    }
    return dirs;
}

bool IsPlainName(const char* name) {
    if (!name || !name[0] || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p; ++p) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        if (static_cast<unsigned char>(*p) < 0x20 || std::strchr("\\/:*?\"<>|", *p)) return false;
    }
    return true;
}
