/*
 * Packs the current local time into a DOS stamp, sets such a stamp on an existing file, and
 * creates a single directory, reporting failure as false.
 */
#include "file_routines_small.h"

#include <windows.h>

#include "win_guards.h"

// Seconds are halved, so an odd second is lost: 13:45:31 packs as 13, 45 and 15. The year has
// seven bits, enough for 1980 to 2107.
DosStamp DosStampNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    DosStamp s;
    s.date = static_cast<uint16_t>((now.wYear - 1980) << 9 | now.wMonth << 5 | now.wDay);
    s.time = static_cast<uint16_t>(now.wHour << 11 | now.wMinute << 5 | now.wSecond / 2);
    return s;
}

bool TouchFile(const char* path, DosStamp stamp) {
    ErrorModeGuard quiet;
    FILETIME local, utc;
    // The stamp is local time but SetFileTime takes UTC, hence the second conversion.
    if (!DosDateTimeToFileTime(stamp.date, stamp.time, &local) || !LocalFileTimeToFileTime(&local, &utc)) return false;
    // Writing the stamp needs only the attribute right, so read-only files are touched too.
    HandleGuard file(CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    return SetFileTime(file.get(), nullptr, nullptr, &utc) != FALSE;
}

bool CreateWibDirectory(const char* path) {
    ErrorModeGuard quiet;
    return CreateDirectoryA(path, nullptr) != FALSE;
}
