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

// --- The options dialogs ------------------------------------------------------

// What a changed "Launch:" text does to a button.
enum class ProgramChange {
    None,      // the same program (compared lower-cased)
    TakeAsIs,  // an .exe on a hot button: the name is the program, no lookup
    LookUp,    // anything else: looked up, and the button is no longer hot
};
ProgramChange ChangeOfProgram(std::string_view typed, std::string_view current, bool hot);

// A typed caption: its first word only, "none" when nothing is left, cut to a caption's length.
std::string CaptionFromTyped(std::string_view typed);

// An icon index stepped past either end of `count` icons comes round to the other end.
int WrapIconIndex(int index, int count);

