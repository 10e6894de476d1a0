// The WIBS command line: icon position, open rectangle, sort key and start
// directory, and the restart arguments a wib writes for the host.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Top-left corner of the icon form; -1 means not given.
struct IconPos {
    int x = -1;
    int y = -1;
};

// Where the open window goes; -1 in a field means not given.
struct OpenRect {
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
};

constexpr int kOpenOffsetX = 72;  // open window left of the icon form when not given
constexpr int kDefaultOpenWidth = 340;
constexpr int kDefaultOpenHeight = 440;
constexpr const char* kDefaultStartDir = "c:\\";

struct WibsCommandLine {
    IconPos iconPos;
    OpenRect openRect;  // fields as given (-1 when absent); see FillOpenRectDefaults
    int sortKey = 1;    // -1 and values above 3 read as 1
    std::string startDir = kDefaultStartDir;
    bool startDirRefused = false;  // a path word was there but too long for a MAX_PATH buffer
};

// Splits a command line into words at blanks and tabs; double quotes group a word with
// blanks and are removed; backslashes are plain characters.
std::vector<std::string> SplitCommandWords(const char* commandLine);

// Reads the words; words[0] is the program path and is skipped. Coordinates and
// sizes are held to kCoordMin..kCoordMax.
WibsCommandLine ParseWibsCommandLine(const std::vector<std::string>& words);

// Neither -x nor -y given: the new wib follows the cursor until it is dropped.
inline bool DragToPlace(const IconPos& pos) { return pos.x == -1 && pos.y == -1; }

// Fills the -1 fields: left = x + 72 (held to kCoordMax), top = y, width 340, height 440.
void FillOpenRectDefaults(const IconPos& pos, OpenRect& rect);

// "-x %d -y %d -l %d -t %d -r %d -b %d -s %d %s:%s", the directory in double quotes when
// it holds a blank so it reads back as one word. False (out empty) when it does not fit.
bool FormatRestartArguments(const IconPos& pos, const OpenRect& rect, int sortKey, const char* drive, const char* dir,
                            char* out, size_t cap);
