// The names setup works with, and the head of a compressed file. No <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char kCompressedName[] = "ctl3dv2.dl_";
inline constexpr char kLibraryName[] = "ctl3dv2.dll";

// The directory of a program's path, up to and including its last backslash.
// False when the path has no backslash or the directory does not fit `cap`.
bool SetupDirectory(const char* programPath, char* out, size_t cap);

// dir and name with one backslash between them (none added after one that is
// there). False, and nothing usable in out, when the whole does not fit.
bool JoinPath(const char* dir, const char* name, char* out, size_t cap);

// The head of a file in the expansion library's compressed format (SZDD):
// eight magic bytes, the method 'A', the last letter of the original name,
// the expanded length (32 bits, little-endian).
inline constexpr size_t kCompressedHeadSize = 14;
struct CompressedHead {
    bool valid = false;
    uint32_t expandedLength = 0;
};
CompressedHead ReadCompressedHead(const unsigned char* bytes, size_t count);
