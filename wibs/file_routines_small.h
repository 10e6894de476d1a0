// The two small file routines the commands need: touching a file's stamp and
// creating a directory. Critical-error boxes are off around each call.
#pragma once

#include <cstdint>

struct DosStamp {
    uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
    uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
};

// The current local date and time, packed the DOS way.
DosStamp DosStampNow();
// Gives the file the stamp; true when the file could be opened and stamped.
bool TouchFile(const char* path, DosStamp stamp);
// Creates one directory; true when it was created.
bool CreateWibDirectory(const char* path);
