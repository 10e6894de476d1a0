// Entry records as a scan hands them over, names unterminated included: the
// lists keep every one with a terminated lower-case name, the counts and the
// byte sum agree, and every sort key leaves its list in order with ".." first.
#include <cstring>
#include <memory>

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
        const size_t n = strnlen(e.name, kEntryNameMax);
        FUZZ_CHECK(n < kEntryNameMax);
        for (size_t c = 0; c < n; ++c) FUZZ_CHECK(!(e.name[c] >= 'A' && e.name[c] <= 'Z'));
        if (i > first && key >= kSortName && key <= kSortDate) FUZZ_CHECK(!Before(e, list[i - 1], key));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int key = static_cast<int8_t>(data[0]) % 6 - 1;  // -1 .. 4: the keys and two that do nothing
    ++data;
    --size;
    EntryLists lists;
    int dirs = 0, files = 0;
    uint64_t bytes = 0;
    // Each record whole from the input, in its own allocation, so that a read past
    // an unterminated name is a read past the record.
    for (; size > 0; data += sizeof(DirEntry), size -= size < sizeof(DirEntry) ? size : sizeof(DirEntry)) {
        auto entry = std::make_unique<DirEntry>();
        memcpy(entry.get(), data, size < sizeof(DirEntry) ? size : sizeof(DirEntry));
        if (entry->attrib & kAttrDirectory) {
            FUZZ_CHECK(lists.AddDir(*entry));
            ++dirs;
        } else {
            FUZZ_CHECK(lists.AddFile(*entry));
            ++files;
            bytes += entry->size;
        }
    }
    FUZZ_CHECK(lists.dirCount() == dirs && lists.fileCount() == files && lists.fileBytes == bytes);
    const bool parentFirst = dirs > 0 && strcmp(lists.dirList[0].name, "..") == 0;
    lists.sortLists(key);
    CheckList(lists.dirList, key);
    CheckList(lists.fileList, key);
    if (parentFirst) FUZZ_CHECK(strcmp(lists.dirList[0].name, "..") == 0);
    FUZZ_CHECK(lists.entryAt(-1) == nullptr && lists.entryAt(lists.totalCount()) == nullptr);
    for (int i = 0; i < lists.totalCount(); ++i) FUZZ_CHECK(lists.isDirIndex(i) != lists.isFileIndex(i));
    lists.FreeEntryLists();
    FUZZ_CHECK(lists.totalCount() == 0 && lists.fileBytes == 0);
    return 0;
}
