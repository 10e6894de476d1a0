// The dragging side's rules without a window: when a drag starts, when the list
// scrolls by itself, what a drop on a wib copies or moves and where, and the
// launcher's arguments for a drop on the bare desktop.
#pragma once

#include <string>
#include <vector>

#include "file_operation.h"
#include "wib_geometry.h"

// A move with the button down starts a drag, unless it stays on the pressed entry
// and less than 5 pixels from the press point both across and down.
bool DragStarts(int pressIndex, int pressX, int pressY, int index, int x, int y);

// The line scroll of a drag near an edge of the list (client width x height, scroll
// position pos): -1 a line up or left, 1 a line down or right, 0 none.
int AutoScrollStep(const ListGeometry& g, int x, int y, int width, int height, int pos);

// A drop moves when the target directory lies on the wib's drive and Ctrl is not down.
bool DropMoves(const std::string& targetDir, char driveLetter, bool ctrl);

// The directory a drop answer names: one that contains ".." leads to the directory
// ".." stands for (cut before "..", then at the last backslash; a drive alone keeps its backslash).
std::string ResolveDropDir(std::string dir);

// With a trailing backslash, which a root already has.
std::string WithTrailingBackslash(std::string dir);

// Takes out the directories that would go into themselves: srcDir + name + "\" is dstDir
// (letter case ignored). Returns their names.
std::vector<std::string> TakeOutSelfDrops(std::vector<OpItem>& items, const std::string& srcDir,
                                          const std::string& dstDir);

// The launcher's command line for a file dropped on the desktop: "-x %d -y %d -d %s\ %s\%s"
// with the drop point, the directory text (a root as the drive and colon alone) twice and the name.
// A path with blanks is quoted, so that it is read back whole rather than as another file.
std::string LauncherArguments(int x, int y, const std::string& dirText, const char* name);
// "%s:%s" of drive and path, the root without its backslash.
std::string LauncherDirText(const char* drive, const char* path);
