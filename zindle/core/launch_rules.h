// The texts and rules of looking a program up and launching it. No <windows.h>.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lookup (FindExecutable) succeeds above 32.
inline constexpr int kLookupFound = 33;

// The message for a failed lookup of `name` in the directory `dir`.
std::string LookupErrorText(int code, std::string_view name, std::string_view dir);
// The message for a failed launch (a shell result up to 32) of `launch`.
std::string LaunchErrorText(int code, std::string_view launch);

// A name as one argument: in double quotes when it holds a blank.
std::string QuotedName(std::string_view name);
// The parameters of a launch: the options, one blank, the file (quoted when
// it holds a blank). Both empty give a single blank.
std::string LaunchParameters(std::string_view opts, std::string_view file);

// Where a file dropped on a hot button is opened: its directory and its name.
// A name without any period gets a trailing one, so that the program takes it
// without an extension.
struct HotDrop {
    std::string dir;
    std::string file;
    bool operator==(const HotDrop&) const = default;
};
HotDrop SplitHotDrop(std::string_view name);
// Several files at once: the directory of the first, and every name whole
// (the period rule applied), each in quotes, joined by blanks.
HotDrop SplitHotDrops(const std::vector<std::string>& names);
