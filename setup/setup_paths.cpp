/*
 * Splits and joins paths in buffers the caller supplies, and checks a compressed file's head from
 * bytes already read; a failure comes back as false or as a head that is not valid.
 */
#include "setup_paths.h"

#include <cstring>
#include <string>

#include "suite_facts.h"

bool SetupDirectory(const char* programPath, char* out, size_t cap) {
    if (!programPath || !out || cap == 0) return false;
    out[0] = '\0';
    const char* last = strrchr(programPath, '\\');
    if (!last) return false;
    // The + 1 keeps the backslash: in C:\a.exe it is at index 2, so length is 3 and cap must be at
    // least 4.
    const size_t length = static_cast<size_t>(last - programPath) + 1;
    if (length >= cap) return false;
    memcpy(out, programPath, length);
    out[length] = '\0';
    return true;
}

bool JoinPath(const char* dir, const char* name, char* out, size_t cap) {
    if (!dir || !name || !out || cap == 0) return false;
    std::string joined = dir;
    if (!joined.empty() && joined.back() != '\\') joined += '\\';
    joined += name;
    if (CopyText(out, cap, joined.c_str())) return true;
    out[0] = '\0';
    return false;
}

CompressedHead ReadCompressedHead(const unsigned char* bytes, size_t count) {
    static const unsigned char kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    CompressedHead head;
    if (!bytes || count < kCompressedHeadSize || memcmp(bytes, kMagic, sizeof kMagic) != 0 || bytes[8] != 'A')
        return head;
    head.valid = true;
    // Widened before shifting; bytes 00 02 01 00 give 0x00010200, that is 66048.
    head.expandedLength = static_cast<uint32_t>(bytes[10]) | static_cast<uint32_t>(bytes[11]) << 8 |
                          static_cast<uint32_t>(bytes[12]) << 16 | static_cast<uint32_t>(bytes[13]) << 24;
    return head;
}
