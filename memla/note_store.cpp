/*
 * Finds, reads and writes the note files in the Windows directory. NotesDirectory gives the folder
 * with its closing backslash, which the listing and reserving functions rely on when they join
 * names to it. A new note takes its name through ReserveNoteFile, which leaves an empty file
 * behind, and ReplaceFileContent can then put the text in. Nothing is kept between calls, and a
 * failed call leaves its output argument untouched.
 */
#include "note_store.h"

#include <windows.h>

#include "win_guards.h"

bool NotesDirectory(std::string* dir) {
    char path[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(path, sizeof path);
    // Zero is a failure, and a count of the buffer's size or more means the path did not fit.
    if (n == 0 || n >= sizeof path) return false;
    std::string d(path, n);
    if (d.back() != '\\') d += '\\';
    if (d.size() >= MAX_PATH) return false;
    *dir = d;
    return true;
}

std::vector<std::string> ListNoteFiles(const std::string& dir) {
    std::vector<std::string> files;
    ErrorModeGuard quiet;
    WIN32_FIND_DATAA found{};
    FindGuard find(FindFirstFileA((dir + "*.mla").c_str(), &found));
    if (!find.valid()) return files;
    constexpr DWORD kSkipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do {
        // The pattern also matches a short name; only real ".mla" names count.
        if ((found.dwFileAttributes & kSkipped) || !HasNoteExtension(found.cFileName)) continue;
        const std::string path = dir + found.cFileName;
        // MAX_PATH counts the closing NUL, so a path of 259 characters is the longest listed.
        if (path.size() < MAX_PATH) files.push_back(path);
    } while (FindNextFileA(find.get(), &found));
    return files;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
    ErrorModeGuard quiet;
    HandleGuard file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > static_cast<LONGLONG>(kNoteFileMax)) return false;
    std::string data(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // A short read counts as a failure, so the caller never gets part of a note; an empty file
    // succeeds with an empty string.
    if (!data.empty() && (!ReadFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &read, nullptr) ||
                          read != data.size()))
        return false;
    *bytes = std::move(data);
    return true;
}

// Writes a temporary file beside the target and then renames it over, so a failed write leaves the
// old content whole. The same folder keeps the rename on one volume.
bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
    const size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos || path.size() >= MAX_PATH) return false;
    const std::string dir = path.substr(0, slash + 1);
    ErrorModeGuard quiet;
    // Named "mlaXXXX.tmp": never taken for a note if it is left behind.
    char temp[MAX_PATH];
    if (!GetTempFileNameA(dir.c_str(), "mla", 0, temp)) return false;
    bool written = false;
    {
        // The inner scope closes the file before the move, which an open handle without sharing
        // would block.
        HandleGuard file(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD done = 0;
        written = file.valid() &&
                  (bytes.empty() || (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done,
                                               nullptr) &&
                                     done == bytes.size())) &&
                  FlushFileBuffers(file.get());
    }
    if (written && MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileA(temp);
    return false;
}

Reservation ReserveNoteFile(const std::string& dir, std::string* path) {
    ErrorModeGuard quiet;
    std::string candidate;
    const Reservation r = ReserveLowestNumber([&](int n) {
        candidate = dir + NoteFileName(n);
        if (candidate.size() >= MAX_PATH) return Claim::Failed;
        // CREATE_NEW fails when the name exists, so two notes never share a file.
        HandleGuard file(CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
        if (file.valid()) return Claim::Made;
        // Read at once, since GetFileAttributesA below may overwrite it.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return Claim::Taken;
        // A folder or a file we may not open under that name still takes the number.
        if (GetFileAttributesA(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) return Claim::Taken;
        return Claim::Failed;
    });
    if (r.result == Reservation::Reserved) *path = candidate;
    return r;
}
