// Reading back what the file routines left on the disk.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dir_scan.h"
#include "file_routines.h"
#include "harness.h"

namespace wibtest {

// A path as the file routines show it: A-Z lower-cased.
inline std::string lowered(std::string s) {
    LowerName(s.data());
    return s;
}

// The whole file, or "<missing>" when it cannot be read.
inline std::string readBytes(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

// The last-write stamp as the listing shows it (local time, DOS packed).
inline DosStamp stampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    DosStamp s;
    FILETIME local;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local))
        FileTimeToDosDateTime(&local, &s.date, &s.time);
    return s;
}

inline bool isDirectory(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The names in a directory (no "." and ".."), in the order the directory search gives them.
inline std::vector<std::string> searchOrder(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// The files below dir in the order a tree walk meets them: the directory search's own
// order, each sub-directory entered where it is met.
inline void filesInWalkOrder(const std::string& dir, std::vector<std::string>* out) {
    for (const std::string& name : searchOrder(dir)) {
        const std::string path = dir + "\\" + name;
        if (isDirectory(path))
            filesInWalkOrder(path, out);
        else
            out->push_back(path);
    }
}

// The same names sorted.
inline std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names = searchOrder(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Writes every file of a small tree: {"a", "x"}, {"sub\\b", "yy"} ... below root.
inline void writeTree(const std::string& root, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, bytes] : files) {
        const std::string path = root + "\\" + name;
        CreateTargetDirectories(path.c_str());
        harness::writeFile(path, bytes);
    }
}

// The same folder under drive Z:, which Wine maps to the Unix root.
inline std::string unixAlias(const std::string& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    FARPROC proc = GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name");
    auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(proc));
    if (!unixName) return "";
    const std::wstring wide(path.begin(), path.end());
    char* name = unixName(wide.c_str());
    if (!name) return "";
    std::string alias = std::string("Z:") + name;
    HeapFree(GetProcessHeap(), 0, name);
    std::replace(alias.begin(), alias.end(), '/', '\\');
    return alias;
}

}  // namespace wibtest
