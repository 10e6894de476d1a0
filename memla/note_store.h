// The note files on disk: the folder they live in, finding them, reading one,
// replacing one in a single step, and reserving the lowest free name.
// Files only; no window.
#pragma once

#include <string>
#include <vector>

#include "pad_geometry.h"

// A file bigger than this is no note of ours and is left alone.
inline constexpr unsigned long kNoteFileMax = 16ul << 20;

// The Windows directory with a backslash at its end; false when it does not fit.
bool NotesDirectory(std::string* dir);

// Full paths of the "*.mla" files of `dir` (ending in a backslash) that the
// pad loads: ordinary files, neither hidden nor system, in directory order.
std::vector<std::string> ListNoteFiles(const std::string& dir);

// The whole file; false when it cannot be opened or read, or is too big.
bool ReadWholeFile(const std::string& path, std::string* bytes);

// Writes a temporary file beside `path` and puts it in the place of `path` in
// one step, so that a failure at any point keeps the old file whole.
bool ReplaceFileContent(const std::string& path, const std::string& bytes);

// Makes the lowest free "mlaNNNNN.mla" of `dir` as an empty file, made so that
// no other note can get the same one. *path gets its full path when reserved.
Reservation ReserveNoteFile(const std::string& dir, std::string* path);
