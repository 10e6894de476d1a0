/*
 * Works out drags and drops from plain values: whether a press has become a drag, which way the
 * list scrolls, where a drop lands and whether it moves, and how the launcher's arguments are
 * written. Nothing here keeps state between calls.
 */
#include "drag_rules.h"

#include <cstdio>
#include <cstdlib>

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// One word of a command line: a text with blanks goes in quotes, its backslashes before
// the closing quote doubled, so that the launcher reads it back whole.
std::string Word(const std::string& text) {
    if (text.find_first_of(" \t\"") == std::string::npos && !text.empty()) return text;
    std::string quoted = "\"" + text;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '\\'; --i) quoted += '\\';
    return quoted + "\"";
}

}  // namespace

bool DragStarts(int pressIndex, int pressX, int pressY, int index, int x, int y) {
    return index != pressIndex || std::abs(x - pressX) >= 5 || std::abs(y - pressY) >= 5;
}

int AutoScrollStep(const ListGeometry& g, int x, int y, int width, int height, int pos) {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // The detail list scrolls by rows, with a zone two cells high at top and bottom; the other
    // layout scrolls by columns, with zones half a cell wide at the sides.
    if (g.detailMode) {
        if (y < 2 * g.cellHeight && pos > 0) return -1;
        if (y > height - 2 * g.cellHeight && pos < g.scrollMax) return 1;
        return 0;
    }
    if (x < g.cellWidth / 2 && pos > 0) return -1;
    if (x > width - g.cellWidth / 2 && pos < g.scrollMax) return 1;
    return 0;
}

bool DropMoves(const std::string& targetDir, char driveLetter, bool ctrl) {
    return !ctrl && !targetDir.empty() && Lower(targetDir[0]) == Lower(driveLetter);
}

std::string ResolveDropDir(std::string dir) {
    const size_t dots = dir.find("..");
    if (dots == std::string::npos) return dir;
    // Two cuts are needed: c:\a\b\.. first becomes c:\a\b and then c:\a. From c:\a\.. only c: is
    // left, which gets its backslash back below.
    dir.resize(dots > 0 ? dots - 1 : 0);  // the backslash before ".." goes too
    const size_t slash = dir.find_last_of('\\');
    if (slash != std::string::npos) dir.resize(slash);
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';
    return dir;
}

std::string WithTrailingBackslash(std::string dir) {
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

std::vector<std::string> TakeOutSelfDrops(std::vector<OpItem>& items, const std::string& srcDir,
                                          const std::string& dstDir) {
    std::vector<std::string> taken;
    for (auto it = items.begin(); it != items.end();) {
        // Files are skipped, and dstDir must end in a backslash for the texts to match.
        if (it->isDir && SameText(srcDir + it->name + "\\", dstDir)) {
            taken.push_back(it->name);
            it = items.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

std::string LauncherDirText(const char* drive, const char* path) {
    std::string dir = std::string(drive) + ":" + path;
    if (dir.size() == 3 && dir.back() == '\\') dir.pop_back();
    return dir;
}

std::string LauncherArguments(int x, int y, const std::string& dirText, const char* name) {
    char head[64];
    std::snprintf(head, sizeof head, "-x %d -y %d -d ", x, y);
    return head + Word(dirText + "\\") + " " + Word(dirText + "\\" + name);
}
