/*
 * Joins a program and its arguments into one quoted line, and splits such a line again.
 */
#include "desktop_file.h"

std::string FormatDesktopEntry(const DesktopEntry& entry) {
    std::string line = "\"" + entry.program + "\"";
    if (!entry.arguments.empty()) line += " " + entry.arguments;
    return line;
}

bool ParseDesktopEntry(const std::string& line, DesktopEntry* out) {
    if (line.size() < 3 || line[0] != '"') return false;
    const size_t close = line.find('"', 1);
    if (close == std::string::npos || close == 1) return false;
    if (close + 1 < line.size() && line[close + 1] != ' ') return false;
    out->program = line.substr(1, close - 1);
    // In "a" b close is 2 and the arguments start at 4; past the end, substr would throw.
    out->arguments = close + 2 <= line.size() ? line.substr(close + 2) : std::string();
    return true;
}
