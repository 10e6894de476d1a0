// Entry records as a scan hands them over, names of any length and bytes: the
// lists keep every one whole with a lower-case name in their store, the counts and
// the byte sum agree, every sort key leaves its list in order with ".." first and
// tells where each entry went, and a rename is kept as written.
//
// Input: a sort key byte, then records of an attribute byte, 8 size bytes, 2 date
// bytes, 2 time bytes and a name up to the next zero byte (or the end).
#include <cstring>
#include <string>
#include <vector>

#include "dir_scan.h"
#include "fuzz_support.h"

namespace {

bool Before(const DirEntry& a, const DirEntry& b, int key) {
    auto ext = [](const char* name) {
        const char* dot = strchr(name, '.');
        return dot ? dot : ".";
    };
    switch (key) {
    case kSortExtension: {
        const int c = strcmp(ext(a.name), ext(b.name));
        return c != 0 ? c < 0 : strcmp(a.name, b.name) < 0;
    }
    case kSortSize: return a.size < b.size;
    case kSortDate: return a.date != b.date ? a.date < b.date : a.time < b.time;
    default: return strcmp(a.name, b.name) < 0;
    }
}

void CheckList(const EntryList& list, int key) {
    const int first = list.count() > 0 && strcmp(list[0].name, "..") == 0 ? 1 : 0;
    for (int i = 0; i < list.count(); ++i) {
        const DirEntry& e = list[i];
        for (const char* c = e.name; *c; ++c) FUZZ_CHECK(!(*c >= 'A' && *c <= 'Z'));
        if (i > first && key >= kSortName && key <= kSortDate) FUZZ_CHECK(!Before(e, list[i - 1], key));
    }
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

template <typename T>
T Take(const uint8_t*& data, size_t& size) {
    T value{};
    const size_t n = size < sizeof value ? size : sizeof value;
    memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int key = static_cast<int8_t>(data[0]) % 6 - 1;  // -1 .. 4: the keys and two that do nothing
    ++data;
    --size;
    EntryLists lists;
    std::vector<std::string> dirNames, fileNames;  // as each list should hold them, in the order added
    uint64_t bytes = 0;
    while (size > 0) {
        DirEntry entry;
        entry.attrib = Take<uint8_t>(data, size);
        entry.size = Take<uint64_t>(data, size);
        entry.date = Take<uint16_t>(data, size);
        entry.time = Take<uint16_t>(data, size);
        const size_t n = strnlen(reinterpret_cast<const char*>(data), size);
        const std::string name(reinterpret_cast<const char*>(data), n);
        data += n < size ? n + 1 : n;
        size -= n < size ? n + 1 : n;
        entry.name = name.c_str();
        if (entry.attrib & kAttrDirectory) {
            FUZZ_CHECK(lists.AddDir(entry));
            dirNames.push_back(Lower(name));
        } else {
            FUZZ_CHECK(lists.AddFile(entry));
            fileNames.push_back(Lower(name));
            bytes += entry.size;
        }
    }
    FUZZ_CHECK(lists.dirCount() == static_cast<int>(dirNames.size()));
    FUZZ_CHECK(lists.fileCount() == static_cast<int>(fileNames.size()) && lists.fileBytes == bytes);
    const bool parentFirst = !dirNames.empty() && dirNames[0] == "..";
    std::vector<int> moved;
    FUZZ_CHECK(lists.sortLists(key, &moved));
    FUZZ_CHECK(moved.size() == static_cast<size_t>(lists.totalCount()));
    // Every entry is where the map says, whole.
    for (size_t i = 0; i < moved.size(); ++i) {
        const DirEntry* e = lists.entryAt(moved[i]);
        FUZZ_CHECK(e != nullptr);
        const std::string& want = i < dirNames.size() ? dirNames[i] : fileNames[i - dirNames.size()];
        FUZZ_CHECK(want == e->name);
    }
    CheckList(lists.dirList, key);
    CheckList(lists.fileList, key);
    if (parentFirst) FUZZ_CHECK(strcmp(lists.dirList[0].name, "..") == 0);
    FUZZ_CHECK(lists.entryAt(-1) == nullptr && lists.entryAt(lists.totalCount()) == nullptr);
    for (int i = 0; i < lists.totalCount(); ++i) FUZZ_CHECK(lists.isDirIndex(i) != lists.isFileIndex(i));
    if (lists.totalCount() > 0) {
        const int last = lists.totalCount() - 1;
        const std::string renamed = std::string("Renamed ") + lists.entryAt(0)->name;
        FUZZ_CHECK(lists.setName(last, renamed.c_str()));
        FUZZ_CHECK(renamed == lists.entryAt(last)->name);
    }
    FUZZ_CHECK(!lists.setName(lists.totalCount(), "x"));
    lists.FreeEntryLists();
    FUZZ_CHECK(lists.totalCount() == 0 && lists.fileBytes == 0);
    return 0;
}
