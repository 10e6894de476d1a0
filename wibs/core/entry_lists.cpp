// The entry lists, sorting and the DOS search rules; no platform calls.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "dir_scan.h"
#include "match.h"

void LowerName(char* name) {
    if (!name) return;
    for (; *name; ++name) {
        if (*name >= 'A' && *name <= 'Z') *name = static_cast<char>(*name - 'A' + 'a');
    }
}

// --- Names ------------------------------------------------------------------

namespace {

// Blocks grow from a small first one, so a small list holds little, to a largest
// one, so a big list wastes at most the end of its last block.
constexpr size_t kFirstBlock = 1024;
constexpr size_t kLargestBlock = 16384;

// Copies a name lower-cased into a name buffer, reading no more of it than fits.
void CopyLowerName(char (&dst)[kEntryNameMax], const char* src) {
    const size_t n = strnlen(src, kEntryNameMax - 1);
    memmove(dst, src, n);
    dst[n] = '\0';
    LowerName(dst);
}

}  // namespace

const char* NameStore::add(const char* text, bool lower) {
    if (!text) text = "";
    const size_t n = std::strlen(text) + 1;
    if (blocks_.empty() || blocks_.back().size - used_ < n) {
        size_t size = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
        size = std::max(size, n);  // a name is never cut to fit a block
        try {
            blocks_.push_back(Block{std::unique_ptr<char[]>(new char[size]), size});
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        used_ = 0;
    }
    char* at = blocks_.back().text.get() + used_;
    std::memcpy(at, text, n);
    if (lower) LowerName(at);
    used_ += n;
    return at;
}

void NameStore::clear() {
    std::vector<Block>().swap(blocks_);
    used_ = 0;
}

size_t NameStore::bytesHeld() const {
    size_t n = blocks_.capacity() * sizeof(Block);
    for (const Block& b : blocks_) n += b.size;
    return n;
}

// --- Lists -------------------------------------------------------------------

bool EntryList::add(const DirEntry& entry) {
    const char* name = names_.add(entry.name, true);
    if (!name) return false;
    try {
        items_.push_back(entry);
    } catch (const std::bad_alloc&) {
        return false;
    }
    items_.back().name = name;
    return true;
}

bool EntryList::setName(int i, const char* name) {
    if (i < 0 || i >= count()) return false;
    const char* kept = names_.add(name, false);
    if (!kept) return false;
    items_[static_cast<size_t>(i)].name = kept;
    return true;
}

void EntryList::trim() {
    if (items_.capacity() - items_.size() <= items_.size() / 8) return;
    try {
        items_.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        // Keeps the room it has.
    }
}

void EntryList::clear() {
    std::vector<DirEntry>().swap(items_);
    names_.clear();
}

void EntryList::sort(int key) { SortEntries(items_.data(), count(), key); }

size_t EntryList::bytesHeld() const { return items_.capacity() * sizeof(DirEntry) + names_.bytesHeld(); }

DirEntry* EntryLists::entryAt(int index) {
    if (isDirIndex(index)) return &dirList[index];
    if (isFileIndex(index)) return &fileList[index - dirCount()];
    return nullptr;
}

const DirEntry* EntryLists::entryAt(int index) const { return const_cast<EntryLists*>(this)->entryAt(index); }

int EntryLists::findFile(const char* name) const {
    if (!name) return -1;
    for (int i = 0; i < fileCount(); ++i)
        if (std::strcmp(fileList[i].name, name) == 0) return dirCount() + i;
    return -1;
}

bool EntryLists::AddDir(const DirEntry& entry) { return dirList.add(entry); }

bool EntryLists::AddFile(const DirEntry& entry) {
    if (!fileList.add(entry)) return false;
    fileBytes += entry.size;
    return true;
}

bool EntryLists::setName(int index, const char* name) {
    if (isDirIndex(index)) return dirList.setName(index, name);
    if (isFileIndex(index)) return fileList.setName(index - dirCount(), name);
    return false;
}

void EntryLists::FreeEntryLists() {
    dirList.clear();
    fileList.clear();
    fileBytes = 0;
}

bool EntryLists::sortLists(int key, std::vector<int>* moved) {
    if (!moved) {
        if (fileCount() > 1) fileList.sort(key);
        if (dirCount() > 1) dirList.sort(key);
        return true;
    }
    std::vector<int> dirs, files;
    const bool told =
        SortEntries(dirList.data(), dirCount(), key, &dirs) && SortEntries(fileList.data(), fileCount(), key, &files);
    moved->clear();
    if (!told) return false;
    try {
        moved->reserve(static_cast<size_t>(totalCount()));
        moved->insert(moved->end(), dirs.begin(), dirs.end());
        for (int to : files) moved->push_back(dirCount() + to);
    } catch (const std::bad_alloc&) {
        moved->clear();
        return false;
    }
    return true;
}

// --- Sorting ----------------------------------------------------------------

namespace {

// The text from a name's first '.' to its end, "." when it has none.
const char* Extension(const char* name) {
    const char* dot = std::strchr(name, '.');
    return dot ? dot : ".";
}

// Ascending order of two records by key; extA and extB are their extensions (key 1 only).
bool EntryBefore(const DirEntry& a, const char* extA, const DirEntry& b, const char* extB, int key) {
    switch (key) {
    case kSortExtension: {
        // A name without a '.' has the extension "." and so sorts before every
        // extension; between two such names this is plain name order.
        int c = std::strcmp(extA, extB);
        if (c != 0) return c < 0;
        return std::strcmp(a.name, b.name) < 0;
    }
    case kSortSize: return a.size < b.size;
    case kSortDate: return a.date != b.date ? a.date < b.date : a.time < b.time;
    default: return std::strcmp(a.name, b.name) < 0;
    }
}

// Puts the record order[k] at place k, following each cycle of the permutation,
// so every record moves once and no second list is needed.
void Permute(DirEntry* list, std::vector<uint32_t>& order) {
    constexpr uint32_t kPlaced = UINT32_MAX;
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == kPlaced) continue;
        const DirEntry first = list[start];
        size_t at = start;
        for (;;) {
            const uint32_t from = order[at];
            order[at] = kPlaced;
            if (from == start) {
                list[at] = first;
                break;
            }
            list[at] = list[from];
            at = from;
        }
    }
}

}  // namespace

// Sorts indices and then moves each record once.
bool SortEntries(DirEntry* list, int count, int key, std::vector<int>* moved) {
    if (moved) {
        try {
            moved->resize(static_cast<size_t>(count > 0 ? count : 0));
        } catch (const std::bad_alloc&) {
            moved->clear();
            moved = nullptr;  // sorted all the same, but nobody learns where things went
        }
        if (!moved && count > 1) {
            SortEntries(list, count, key, nullptr);
            return false;
        }
        for (int i = 0; i < count; ++i) (*moved)[static_cast<size_t>(i)] = i;
    }
    if (!list || key < kSortName || key > kSortDate) return true;
    int first = 0;
    if (count > 0 && std::strcmp(list[0].name, "..") == 0) {
        ++list;
        --count;
        first = 1;
    }
    if (count < 2) return true;
    size_t n = static_cast<size_t>(count);
    try {
        std::vector<const char*> ext(n);
        for (size_t i = 0; i < n; ++i) ext[i] = Extension(list[i].name);
        std::vector<uint32_t> order(n);
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(),
                  [&](uint32_t a, uint32_t b) { return EntryBefore(list[a], ext[a], list[b], ext[b], key); });
        if (moved)
            for (size_t to = 0; to < n; ++to) (*moved)[first + order[to]] = first + static_cast<int>(to);
        Permute(list, order);
    } catch (const std::bad_alloc&) {
        // No room for the index: sort the records themselves.
        std::sort(list, list + count, [key](const DirEntry& a, const DirEntry& b) {
            return EntryBefore(a, Extension(a.name), b, Extension(b.name), key);
        });
        if (moved) {
            moved->clear();
            return false;
        }
    }
    return true;
}

// --- DOS search rules -------------------------------------------------------

bool DosSearchReturns(uint8_t attrib, uint8_t mask) {
    if (attrib & kAttrVolume) return false;
    uint8_t excluding = attrib & (kAttrHidden | kAttrSystem | kAttrDirectory);
    return (excluding & ~mask) == 0;
}

EntryKind ClassifyEntry(uint8_t attrib, const char* name, uint8_t scanAttrib, const char* filterPattern) {
    if (!name) return EntryKind::Skip;
    if (attrib & kAttrDirectory) {
        if (std::strcmp(name, ".") == 0) return EntryKind::Skip;
        return DosSearchReturns(attrib, scanAttrib | kAttrDirectory) ? EntryKind::Directory : EntryKind::Skip;
    }
    if (!DosSearchReturns(attrib, scanAttrib)) return EntryKind::Skip;
    char lower[kEntryNameMax];
    CopyLowerName(lower, name);
    return MatchPattern(filterPattern ? filterPattern : "*.*", lower) ? EntryKind::File : EntryKind::Skip;
}

bool BuildSearchPattern(const char* drive, const char* path, char* out, size_t cap) {
    if (!out || cap == 0) return false;
    out[0] = '\0';
    if (!drive || !path || std::strlen(drive) != 1 || path[0] != '\\') return false;
    char d = drive[0];
    if (!((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z'))) return false;
    const char* format = path[1] == '\0' ? "%s:%s*.*" : "%s:%s\\*.*";
    int n = std::snprintf(out, cap, format, drive, path);
    if (n < 0 || static_cast<size_t>(n) >= cap) {
        out[0] = '\0';
        return false;
    }
    return true;
}
