// The launcher's command line: options "X:Y:x:y:d:sbmi:I:c:", then the
// program, then its file and options. No <windows.h>.
#pragma once

#include <string>
#include <vector>

#include "button_record.h"

struct ScreenSize {
    int width = 0, height = 0;
};

enum class ArgsResult {
    Ok,
    NoProgram,     // nothing left after the options
    MissingValue,  // an option that takes a value came last
    TooLong,       // a path-like value longer than kMaxFieldText
};

// What follows the program: applied only once the program has been found.
struct ArgsTail {
    std::string file;
    std::string opts;  // the second and every further argument, joined by blanks
};

// Applies the options to `pending` (reset for a command-line button first)
// and takes the program, lower-cased, with `hot` set for an .exe. args[0] is
// the launcher's own path and is skipped. On anything but Ok, `pending` is
// not to be used.
ArgsResult ParseCommandLine(const std::vector<std::string>& args, ScreenSize screen, bool smalldefault,
                            PendingButton& pending, ArgsTail* tail);

// After a successful lookup: the icon file defaults to the found program,
// the file and options come from the tail, and the directory defaults to the
// program's own, or else to `currentDir`.
void FinishCommandLine(PendingButton& pending, const ArgsTail& tail, const std::string& foundProgram,
                       const std::string& currentDir);

// -X and -Y: n held to 0 ... 8192, scaled to a screen extent.
int ScaleToScreen(int n, int extent);
