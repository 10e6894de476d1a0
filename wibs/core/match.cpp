#include "match.h"

#include <cstring>

namespace {

bool RestMatchesEmpty(const char* p) {
    return std::strcmp(p, "*") == 0 || std::strcmp(p, ".") == 0 || std::strcmp(p, ".*") == 0;
}

// Tests c against the set after '[' and moves p past the closing ']' (or to the end).
bool MatchSet(const char*& p, unsigned char c) {
    bool hit = false;
    while (*p && *p != ']') {
        unsigned char lo = static_cast<unsigned char>(p[0]);
        if (p[1] == '-' && p[2] && p[2] != ']') {
            unsigned char hi = static_cast<unsigned char>(p[2]);
            if (lo <= c && c <= hi) hit = true;
            p += 3;
        } else {
            if (lo == c) hit = true;
            ++p;
        }
    }
    if (*p == ']') ++p;
    return hit;
}

}  // namespace

// A single left-to-right pass without backtracking: '*' jumps to the first
// occurrence of the character after it, as the DOS-era matcher did.
bool MatchPattern(const char* pattern, const char* name) {
    if (!pattern || !name) return false;
    const char* p = pattern;
    const char* t = name;
    if (*p == '^') ++p;
    if (std::strcmp(p, "*") == 0) return true;
    while (*p) {
        if (!*t) return RestMatchesEmpty(p);
        switch (*p) {
        case '?':
        case '.':
            ++p;
            ++t;
            break;
        case '*': {
            char c = p[1];
            ++p;
            if (c == '*' || c == '?' || c == '[' || c == '\\') break;  // matches nothing here
            if (c == '\0') return true;                                // the rest of the text
            while (*t && *t != c) ++t;
            if (*t) {
                ++p;
                ++t;
            }
            break;  // text ended first: c is tried against the empty text
        }
        case '[':
            ++p;
            if (!MatchSet(p, static_cast<unsigned char>(*t))) return false;
            ++t;
            break;
        case '\\':
            if (!p[1] || p[1] != *t) return false;
            p += 2;
            ++t;
            break;
        case '$': return false;
        default:
            if (*p != *t) return false;
            ++p;
            ++t;
            break;
        }
    }
    return *t == '\0';
}
