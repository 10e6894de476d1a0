// The window-free half of the file routines: question texts, stamp order and path rules.
#include "file_ops.h"

#include <cstdio>
#include <cstring>

#include "dir_scan.h"

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ProtectedFileQuestion(const char* path, uint8_t attrib) {
    const bool hidden = attrib & kAttrHidden, system = attrib & kAttrSystem;
    if (!path || (!hidden && !system && !(attrib & kAttrReadOnly))) return "";
    std::string lower(path);
    LowerName(lower.data());
    std::string text = "The file << " + lower + " >>\r\n";
    if (hidden || system) {
        text += "is marked as a ";
        text += hidden ? "HIDDEN" : "";
        text += hidden && system ? " / " : "";
        text += system ? "SYSTEM" : "";
        text += " file.\r\n\r\nAre you sure you want to delete it?";
    } else {
        text += "is marked as READ ONLY\r\n\n\rAre you sure you want to delete it?";
    }
    return text;
}

// The packed fields lie from year down to two-second units, so the packed values compare in that order.
bool StampIsLater(DosStamp later, DosStamp earlier) {
    const uint32_t a = (static_cast<uint32_t>(later.date) << 16) | later.time;
    const uint32_t b = (static_cast<uint32_t>(earlier.date) << 16) | earlier.time;
    return a > b;
}

bool PathIsInsideTree(const char* dir, const char* tree) {
    if (!dir || !tree || !tree[0]) return false;
    size_t n = std::strlen(tree);
    while (n > 0 && tree[n - 1] == '\\') --n;  // "q:\a\" is "q:\a"
    for (size_t i = 0; i < n; ++i)
        if (LowerAscii(dir[i]) != LowerAscii(tree[i])) return false;  // also stops at the end of dir
    return dir[n] == '\0' || dir[n] == '\\';
}

std::vector<std::string> ParentPaths(const char* path) {
    std::vector<std::string> parents;
    if (!path) return parents;
    std::string p(path);
    while (p.size() > 1 && p.back() == '\\') p.pop_back();
    for (;;) {
        const size_t cut = p.find_last_of('\\');
        if (cut == std::string::npos) break;
        // The root keeps its backslash: "q:\a" lies in "q:\".
        p.resize(cut > 0 && p[cut - 1] == ':' ? cut + 1 : cut);
        if (!parents.empty() && parents.back() == p) break;
        parents.push_back(p);
        if (p.back() == '\\') break;
    }
    return parents;
}
