// What a listing costs without the wib's rules: read every entry of a folder
// into 24-byte records with the names in one store, and sort them by name.
// The yardstick of the listing benchmarks, in process and in a bare window.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win_guards.h"

struct BareRecord {
    uint64_t size;
    uint64_t written;  // FILETIME ticks
    uint32_t nameAt;   // offset in the names
    uint32_t attrib;
};
static_assert(sizeof(BareRecord) == 24, "the compact record");

struct BareListing {
    std::vector<BareRecord> records;
    std::vector<char> names;

    const char* name(size_t i) const { return names.data() + records[i].nameAt; }

    size_t scan(const std::string& dir) {
        records.clear();
        names.clear();
        WIN32_FIND_DATAA found;
        FindGuard search(FindFirstFileA((dir + "\\*.*").c_str(), &found));
        if (!search.valid()) return 0;
        do {
            const size_t n = std::strlen(found.cFileName) + 1;
            BareRecord r;
            r.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
            r.written = (static_cast<uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                        found.ftLastWriteTime.dwLowDateTime;
            r.nameAt = static_cast<uint32_t>(names.size());
            r.attrib = found.dwFileAttributes;
            names.insert(names.end(), found.cFileName, found.cFileName + n);
            records.push_back(r);
        } while (FindNextFileA(search.get(), &found));
        const char* base = names.data();
        std::sort(records.begin(), records.end(), [base](const BareRecord& a, const BareRecord& b) {
            return std::strcmp(base + a.nameAt, base + b.nameAt) < 0;
        });
        return records.size();
    }
};
