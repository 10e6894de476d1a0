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
    // Ends as the index of the first directory still to be created. For "C:\a\b\c\f" with only
    // C:\a there, creating a\b\c fails, made drops to 2, creating a\b works, and the last loop
    // adds a\b\c.
    size_t made = dirs.size();
    while (made > 0) {
        // Only a missing parent sends the climb one level up. Success or another error, such as
        // the directory existing already, ends it.
        if (CreateDirectoryA(dirs[made - 1].c_str(), nullptr) || GetLastError() != ERROR_PATH_NOT_FOUND) break;
        --made;
    }
    for (size_t i = made; i < dirs.size(); ++i) CreateDirectoryA(dirs[i].c_str(), nullptr);
}

namespace {

// A plain name joined to drive:dir, leaving `reserve` characters of a path buffer free.
bool JoinNewName(const char* drive, const char* dir, const char* name, char (&path)[MAX_PATH], size_t reserve,
                 NameOpResult& result) {
    if (!IsPlainName(name)) {
        result.status = NameOpStatus::BadName;
        result.error = ERROR_INVALID_NAME;
        return false;
    }
    // The join gets a smaller capacity instead of the full buffer: with reserve 12 the path and
    // its NUL must fit in MAX_PATH - 12.
    if (!JoinEntryPath(drive, dir, name, path, sizeof path - reserve)) {
        result.status = NameOpStatus::TooLong;
        result.error = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    return true;
}

// Must be called directly on the result of a platform call, before another call can replace the
// last error. The callers' error-mode guard is destroyed only after this has returned, so its
// cleanup cannot disturb the number read here.
NameOpResult Outcome(bool ok) {
    NameOpResult result;
    if (ok)
        result.status = NameOpStatus::Done;
    else
        result.error = GetLastError();
    return result;
}

}  // namespace

NameOpResult CreateNewDirectory(const char* drive, const char* dir, const char* name) {
    NameOpResult result;
    char path[MAX_PATH];
    // A directory path must leave room for a file name: MAX_PATH - 12 (as CreateDirectory demands).
    if (!JoinNewName(drive, dir, name, path, 12, result)) return result;
    ErrorModeGuard errorMode;
    return Outcome(CreateDirectoryA(path, nullptr) != 0);
}

NameOpResult RenameEntry(const char* drive, const char* dir, const char* oldName, const char* newName) {
    NameOpResult result;
    char from[MAX_PATH], to[MAX_PATH];
    // Only the new name has to be plain; the old one is merely joined and must fit. Both are
    // joined to the same drive and dir, which keeps the renamed entry in its directory.
    if (!JoinNewName(drive, dir, newName, to, 0, result)) return result;
    if (!JoinEntryPath(drive, dir, oldName, from, sizeof from)) {
        result.status = NameOpStatus::TooLong;
        result.error = ERROR_FILENAME_EXCED_RANGE;
        return result;
    }
    ErrorModeGuard errorMode;
    return Outcome(MoveFileA(from, to) != 0);
}

bool TouchFile(const char* path, DosStamp stamp) {
    if (!path) return false;
    FILETIME local, utc;
    // The stamp holds local time while SetFileTime takes UTC, hence the second conversion. A stamp
    // that cannot be converted returns false before the file is opened.
    if (!DosDateTimeToFileTime(stamp.date, stamp.time, &local) || !LocalFileTimeToFileTime(&local, &utc)) return false;
    ErrorModeGuard errorMode;
    // Asking for attribute access alone is enough to set times and, unlike general write access,
    // is granted on read-only files.
    HandleGuard file(CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    return SetFileTime(file.get(), nullptr, nullptr, &utc) != 0;
}

bool FindHelpFile(const char* name, char* out, size_t cap) {
    // The capacity is passed on as a DWORD, so a larger one is refused rather than cut by the
    // cast.
    if (!name || !out || cap == 0 || cap > MAXDWORD) return false;
    const DWORD n = SearchPathA(nullptr, name, nullptr, static_cast<DWORD>(cap), out, nullptr);
    // SearchPathA returns 0 when nothing is found, the length without the NUL on success, and the
    // needed size when the buffer is too small. Only a count below cap is therefore a complete
    // path.
    if (n != 0 && n < cap) return true;
    out[0] = '\0';
    return false;
}

bool SetWibDirectory(const char* drive, const char* path) {
    char dir[MAX_PATH];
    // The empty name leaves just the directory text: "\" on drive C becomes "C:\", and "\a"
    // becomes "C:\a\".
    if (!path || path[0] != '\\' || !JoinEntryPath(drive, path, "", dir, sizeof dir)) return false;
    ErrorModeGuard errorMode;
    return SetCurrentDirectoryA(dir) != 0;
}
