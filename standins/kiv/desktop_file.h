// Lines of the host's desktop file: one program to restart per line, written
// as a quoted program path followed by its arguments.
#pragma once

#include <string>

struct DesktopEntry {
    std::string program;
    std::string arguments;
};

std::string FormatDesktopEntry(const DesktopEntry& entry);
// False for a line that is not a quoted, non-empty program path.
bool ParseDesktopEntry(const std::string& line, DesktopEntry* out);
