// The platform side of the listing: the directory search and the free space.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "dir_scan.h"
#include "suite_facts.h"
#include "win_guards.h"

namespace {

constexpr DWORD kDosAttribBits = kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrDirectory | kAttrArchive;

uint64_t Ticks(const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// FileTimeToLocalFileTime applies the bias in force now, the same for every stamp,
// so it is taken once per scan instead of once per entry.
int64_t LocalBias() {
    FILETIME utc = {0, 0x01000000}, local;
    if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
    return static_cast<int64_t>(Ticks(local) - Ticks(utc));
}

void FillEntry(const WIN32_FIND_DATAA& found, int64_t localBias, DirEntry& entry) {
    entry.attrib = static_cast<uint8_t>(found.dwFileAttributes & kDosAttribBits);
    bool isDir = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.size = isDir ? 0 : (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    uint64_t ticks = Ticks(found.ftLastWriteTime) + static_cast<uint64_t>(localBias);
    FILETIME local = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    WORD date = 0, time = 0;
    if (FileTimeToDosDateTime(&local, &date, &time)) {
        entry.date = date;
        entry.time = time;
    } else {
        entry.date = entry.time = 0;
    }
    entry.name = found.cFileName;  // copied into the list's names by AddDir or AddFile
}

// An empty directory makes the search report "file not found"; so does a missing
// one on some drives. Tell the two apart by asking for the directory itself.
bool DirectoryExists(const char* drive, const char* path) {
    char dir[MAX_PATH];
    int n = std::snprintf(dir, sizeof dir, path[1] == '\0' ? "%s:%s" : "%s:%s\\", drive, path);
    if (n < 0 || static_cast<size_t>(n) >= sizeof dir) return false;
    DWORD attrib = GetFileAttributesA(dir);
    return attrib != INVALID_FILE_ATTRIBUTES && (attrib & FILE_ATTRIBUTE_DIRECTORY);
}

void NoteDropped(ScanResult& result, bool directory, bool firstOfList) {
    if (directory) {
        ++result.droppedDirs;
    } else {
        ++result.droppedFiles;
    }
    if (result.allocFailure) return;
    if (directory) {
        result.allocFailure = firstOfList ? "memory allocation in CreateDirList()" : "memory allocation in AddDir()";
    } else {
        result.allocFailure = firstOfList ? "memory allocation in CreateFileList()" : "memory allocation in AddFile()";
    }
}

}  // namespace

// One search serves both passes: the DOS rules decide for each entry whether the
// directory pass (mask scanAttrib | 0x10) or the file pass (mask scanAttrib) would
// have returned it, so the directory is read once.
ScanResult ScanDirectory(EntryLists& lists, const char* drive, const char* path, uint8_t scanAttrib,
                         const char* filterPattern) {
    ScanResult result;
    lists.FreeEntryLists();
    char pattern[MAX_PATH];
    if (!BuildSearchPattern(drive, path, pattern, sizeof pattern)) {
        result.status = ScanStatus::BadPath;
        bool tooLong = drive && path && std::strlen(drive) == 1 && path[0] == '\\';
        result.error = tooLong ? ERROR_FILENAME_EXCED_RANGE : ERROR_INVALID_NAME;
        return result;
    }

    ErrorModeGuard errorMode;
    WIN32_FIND_DATAA found;
    FindGuard search(FindFirstFileA(pattern, &found));
    if (!search.valid()) {
        DWORD error = GetLastError();
        if ((error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) && DirectoryExists(drive, path)) {
            return result;
        }
        result.status = ScanStatus::SearchFailed;
        result.error = error;
        return result;
    }
    bool root = path[1] == '\0';
    int64_t localBias = LocalBias();
    DirEntry entry;
    do {
        if (root && std::strcmp(found.cFileName, "..") == 0) continue;  // some file systems report it
        EntryKind kind = ClassifyEntry(static_cast<uint8_t>(found.dwFileAttributes & kDosAttribBits), found.cFileName,
                                       scanAttrib, filterPattern);
        if (kind == EntryKind::Skip) continue;
        FillEntry(found, localBias, entry);
        if (kind == EntryKind::Directory) {
            if (!lists.AddDir(entry)) NoteDropped(result, true, lists.dirCount() == 0);
        } else {
            if (!lists.AddFile(entry)) NoteDropped(result, false, lists.fileCount() == 0);
        }
    } while (FindNextFileA(search.get(), &found));
    DWORD error = GetLastError();
    lists.dirList.trim();
    lists.fileList.trim();
    if (error != ERROR_NO_MORE_FILES) {
        result.status = ScanStatus::SearchFailed;
        result.error = error;
    }
    return result;
}

void PlatformErrorText(unsigned long error, char* out, size_t cap) {
    if (!out || cap == 0) return;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, out,
                             static_cast<DWORD>(cap), nullptr);
    if (n >= cap) n = 0;
    while (n > 0 && (out[n - 1] == '\r' || out[n - 1] == '\n' || out[n - 1] == ' ' || out[n - 1] == '.')) --n;
    if (n == 0)
        CopyText(out, cap, "Unknown error");
    else
        out[n] = '\0';
}

bool FormatScanError(const char* drive, const char* path, const ScanResult& result, char* out, size_t cap) {
    if (!out || cap == 0) return false;
    out[0] = '\0';
    char text[256];
    PlatformErrorText(result.error, text, sizeof text);
    int written = std::snprintf(out, cap, "Error scanning %s:%s - %s (%d)", drive ? drive : "", path ? path : "", text,
                                static_cast<int>(result.error));
    if (written < 0 || static_cast<size_t>(written) >= cap) {
        out[0] = '\0';
        return false;
    }
    return true;
}

uint64_t FreeBytes(char driveLetter) {
    if (driveLetter >= 'a' && driveLetter <= 'z') driveLetter = static_cast<char>(driveLetter - 'a' + 'A');
    if (driveLetter < 'A' || driveLetter > 'Z') return 0;
    char root[4] = {driveLetter, ':', '\\', '\0'};
    ErrorModeGuard errorMode;
    ULARGE_INTEGER available, total, totalFree;
    if (!GetDiskFreeSpaceExA(root, &available, &total, &totalFree)) return 0;
    return available.QuadPart;
}
