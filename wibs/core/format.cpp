/*
 * Writes an unsigned number in blank-separated digit groups, working out the full length first so
 * that the buffer is never overrun.
 */
#include "format.h"

#include <cstdio>

char* FormatThousands(uint64_t value, char* out, size_t cap) {
    if (!out || cap == 0) return out;
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
    size_t len = static_cast<size_t>(n);
    // Seven digits need 7 + 2 blanks + 1 NUL = 10.
    size_t need = len + (len - 1) / 3 + 1;
    if (need > cap) {
        out[0] = '\0';
        return out;
    }
    size_t o = 0;
    for (size_t i = 0; i < len; ++i) {
        if (i > 0 && (len - i) % 3 == 0) out[o++] = ' ';
        out[o++] = digits[i];
    }
    out[o] = '\0';
    return out;
}
