// The platform half of the file routines.
#include <windows.h>

#include "file_routines.h"
#include "win_guards.h"

DosStamp DosStampNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {PackDosDate(now.wYear, now.wMonth, now.wDay), PackDosTime(now.wHour, now.wMinute, now.wSecond)};
}

// From the deepest directory up, since mostly all but the last exist: one call for a new directory.
void CreateTargetDirectories(const char* target) {
    ErrorModeGuard errorMode;
    const std::vector<std::string> dirs = TargetDirectories(target);
    size_t made = dirs.size();
    while (made > 0) {
        if (CreateDirectoryA(dirs[made - 1].c_str(), nullptr) || GetLastError() != ERROR_PATH_NOT_FOUND) break;
        --made;
    }
    for (size_t i = made; i < dirs.size(); ++i) CreateDirectoryA(dirs[i].c_str(), nullptr);
}

CreateDirResult CreateNewDirectory(const char* drive, const char* dir, const char* name) {
    CreateDirResult result;
    if (!IsPlainName(name)) {
        result.status = CreateDirStatus::BadName;
        result.error = ERROR_INVALID_NAME;
        return result;
    }
    char path[MAX_PATH];
    // A directory path must leave room for a file name: MAX_PATH - 12 (as CreateDirectory demands).
    if (!JoinEntryPath(drive, dir, name, path, sizeof path - 12)) {
        result.status = CreateDirStatus::TooLong;
        result.error = ERROR_FILENAME_EXCED_RANGE;
        return result;
    }
    ErrorModeGuard errorMode;
    if (CreateDirectoryA(path, nullptr)) {
        result.status = CreateDirStatus::Created;
    } else {
        result.error = GetLastError();
    }
    return result;
}

bool TouchFile(const char* path, DosStamp stamp) {
    if (!path) return false;
    FILETIME local, utc;
    if (!DosDateTimeToFileTime(stamp.date, stamp.time, &local) || !LocalFileTimeToFileTime(&local, &utc)) return false;
    ErrorModeGuard errorMode;
    HandleGuard file(CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    return SetFileTime(file.get(), nullptr, nullptr, &utc) != 0;
}

bool SetWibDirectory(const char* drive, const char* path) {
    char dir[MAX_PATH];
    if (!path || path[0] != '\\' || !JoinEntryPath(drive, path, "", dir, sizeof dir)) return false;
    ErrorModeGuard errorMode;
    return SetCurrentDirectoryA(dir) != 0;
}
