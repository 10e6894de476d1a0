// A wib's directory listing: the entry record, the two entry lists (directories
// and files) with one index over both, the scan that fills them with DOS search
// rules, sorting and the free-space query. Nothing here needs a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Paths and names use the platform's MAX_PATH; a path that does not fit is refused.
constexpr size_t kWibPathMax = 260;
constexpr size_t kEntryNameMax = 260;

// DOS attribute bits, as the listing keeps them.
constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

// Sort keys of SortEntries and the wib's sortKey.
constexpr int kSortNone = -1;
constexpr int kSortName = 0;
constexpr int kSortExtension = 1;
constexpr int kSortSize = 2;
constexpr int kSortDate = 3;

// One directory entry, 24 bytes. In a list the name lives in the list's name
// store and is lower case (A-Z only); a record made elsewhere points at text of
// its maker's, which AddDir and AddFile copy.
struct DirEntry {
    const char* name = "";
    uint64_t size = 0;   // bytes; 0 for directories
    uint16_t date = 0;   // DOS packed date: years since 1980 9-15, month 5-8, day 0-4
    uint16_t time = 0;   // DOS packed time: hours 11-15, minutes 5-10, seconds/2 0-4
    uint8_t attrib = 0;  // DOS attribute bits
};
static_assert(sizeof(DirEntry) <= 24, "a listing of 100,000 entries holds 2.4 MB of records");

// The names of one list, back to back in blocks that never move, so a record's
// name pointer stays good until the store is cleared.
class NameStore {
public:
    // A copy of the text (lower-cased when asked); null when memory could not be had.
    const char* add(const char* text, bool lower);
    void clear();
    size_t bytesHeld() const;

private:
    struct Block {
        std::unique_ptr<char[]> text;
        size_t size = 0;
    };
    std::vector<Block> blocks_;
    size_t used_ = 0;  // bytes taken in the last block
};

// One contiguous list of entries, addressed by index. Growth is amortised, so
// adding an entry does not copy the whole array each time.
class EntryList {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    DirEntry* data() { return items_.data(); }
    const DirEntry* data() const { return items_.data(); }
    DirEntry& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const DirEntry& operator[](int i) const { return items_[static_cast<size_t>(i)]; }

    // Copies the entry with its name lower-cased; false when memory could not be had.
    bool add(const DirEntry& entry);
    // Gives entry i a new name, kept as written; false when memory could not be had.
    bool setName(int i, const char* name);
    // Gives back the room grown past the count, once the list is complete.
    void trim();
    // Releases the storage; the count becomes 0.
    void clear();
    // SortEntries over the whole list.
    void sort(int key);
    // Bytes the list holds: records and names.
    size_t bytesHeld() const;

private:
    std::vector<DirEntry> items_;
    NameStore names_;
};

// A wib's two lists and the entry index over them: directories first, so index
// i < dirCount() names dirList[i], and dirCount() <= i < totalCount() names
// fileList[i - dirCount()]. Every rescan invalidates held indices.
struct EntryLists {
    EntryList dirList;
    EntryList fileList;
    uint64_t fileBytes = 0;  // sum of the sizes in fileList

    int dirCount() const { return dirList.count(); }
    int fileCount() const { return fileList.count(); }
    int totalCount() const { return dirCount() + fileCount(); }
    bool isDirIndex(int index) const { return index >= 0 && index < dirCount(); }
    bool isFileIndex(int index) const { return index >= dirCount() && index < totalCount(); }
    // The entry an index names, or null when it names none.
    DirEntry* entryAt(int index);
    const DirEntry* entryAt(int index) const;
    // The entry index of the file with this (lower-case) name, or -1.
    int findFile(const char* name) const;

    // Append one record (name lower-cased); false when memory could not be had.
    bool AddDir(const DirEntry& entry);
    bool AddFile(const DirEntry& entry);  // also adds the size to fileBytes
    // Renames the entry an index names; false when it names none or memory could not be had.
    bool setName(int index, const char* name);
    void FreeEntryLists();
    // Sorts each list that holds more than one entry. With `moved`, it also tells where
    // every entry went, (*moved)[old index] = new index; false when there was no memory
    // to tell it (the lists are sorted all the same).
    bool sortLists(int key, std::vector<int>* moved = nullptr);
};

// Sorts one list in place by key; a leading ".." stays first. Keys outside 0..3 do nothing.
// The records move, their names stay where they are. With `moved`, as sortLists:
// (*moved)[old position] = new position, false when it could not be told.
bool SortEntries(DirEntry* list, int count, int key, std::vector<int>* moved = nullptr);

// --- DOS search rules, kept apart from the platform so they can be fed records ---

// Lower-cases A-Z in place (other bytes are left alone).
void LowerName(char* name);

// True when a DOS search with this attribute mask returns an entry with these bits:
// hidden, system and directory entries need their bit in the mask, read-only and
// archive never exclude, volume labels are never returned.
bool DosSearchReturns(uint8_t attrib, uint8_t mask);

enum class EntryKind { Skip, Directory, File };

// Where one found entry goes: the directory pass (mask scanAttrib | 0x10, entries with
// the directory bit, never ".") or the file pass (mask scanAttrib, lower-cased name
// matching the pattern). `name` is the name as found.
EntryKind ClassifyEntry(uint8_t attrib, const char* name, uint8_t scanAttrib, const char* filterPattern);

// "%s:%s*.*" for the root, "%s:%s\*.*" otherwise; false (out empty) when it does not fit.
bool BuildSearchPattern(const char* drive, const char* path, char* out, size_t cap);

// --- The scan ---------------------------------------------------------------

enum class ScanStatus {
    Ok,
    BadPath,       // the drive or path is malformed or does not fit a MAX_PATH buffer
    SearchFailed,  // the directory search failed (missing drive or directory, no disk ...)
};

struct ScanResult {
    ScanStatus status = ScanStatus::Ok;
    unsigned long error = 0;  // platform error number when the search failed
    int droppedDirs = 0;      // entries lost for want of memory
    int droppedFiles = 0;
    const char* allocFailure = nullptr;  // "memory allocation in AddFile()" etc. for the first loss
    bool ok() const { return status == ScanStatus::Ok; }
};

// Replaces both lists with the contents of drive:path (drive a one-letter string,
// path from the root with a leading backslash), with critical-error boxes off.
// A directory that holds no files is not an error. A search that breaks off after
// its first entry keeps what was read and reports SearchFailed.
ScanResult ScanDirectory(EntryLists& lists, const char* drive, const char* path, uint8_t scanAttrib,
                         const char* filterPattern);

// The platform's message for an error number, without its line break and full stop;
// "Unknown error" when it has none. Always terminated within cap.
void PlatformErrorText(unsigned long error, char* out, size_t cap);

// "Error scanning %s:%s - %s (%d)" for a failed scan; false when it does not fit.
bool FormatScanError(const char* drive, const char* path, const ScanResult& result, char* out, size_t cap);

// Free bytes of the drive with this letter (either case); 0 when it cannot be read.
uint64_t FreeBytes(char driveLetter);
