// Entry lists, the entry index, sorting and the DOS search rules, fed with records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dir_scan.h"

namespace {

// Feeds hand-made directory records to the sort, the two entry lists and the scan rules, so no
// disk is read. Entry only stores the name pointer it is given, so the string must outlive a bare
// record; a record added to an EntryList gets its name kept in the list's own store, in lower
// case. Sorted and Names turn a sorted array into strings that can be compared in one step. The
// list tests then check the shared index, directories first and files after, and how it changes on
// a sort. The rule tests at the end decide which entries a scan takes and how its search pattern
// is built.
DirEntry Entry(const char* name, uint8_t attrib = 0, uint64_t size = 0, uint16_t date = 0, uint16_t time = 0) {
    DirEntry e;
    e.name = name;
    e.attrib = attrib;
    e.size = size;
    e.date = date;
    e.time = time;
    return e;
}

// Copies the names into strings, so the comparison is by text and not by pointer.
std::vector<std::string> Names(const std::vector<DirEntry>& list) {
    std::vector<std::string> names;
    for (const auto& e : list) names.push_back(e.name);
    return names;
}

// Takes the list by value: the caller's vector keeps its order, and each key starts from the same
// input.
std::vector<std::string> Sorted(std::vector<DirEntry> list, int key) {
    SortEntries(list.data(), static_cast<int>(list.size()), key);
    return Names(list);
}

using Names_ = std::vector<std::string>;

TEST(WibsCoreSort, ByEachKey) {
    // The times are unsigned: as a signed 16-bit number 0x8800 would be negative and put b.c
    // before readme on their common day. The size of a.h does not fit in 32 bits.
    std::vector<DirEntry> files = {
        Entry("x.c", 0, 300, 0x3000, 0x0800),    Entry("b.c", 0, 100, 0x2000, 0x8800),
        Entry("readme", 0, 200, 0x2000, 0x0800), Entry("a.h", 0, 5000000000ull, 0x1000, 0),
        Entry("a.c", 0, 50, 0x4000, 0),
    };
    // The names are all different, so this order has no ties to settle.
    EXPECT_EQ(Sorted(files, kSortName), (Names_{"a.c", "a.h", "b.c", "readme", "x.c"}));
    // No extension (".") first; b.c before a.h; a.c before x.c.
    EXPECT_EQ(Sorted(files, kSortExtension), (Names_{"readme", "a.c", "b.c", "x.c", "a.h"}));
    EXPECT_EQ(Sorted(files, kSortSize), (Names_{"a.c", "b.c", "readme", "x.c", "a.h"}));
    // Same day: 01:00 (0x0800) before 17:00 (0x8800).
    EXPECT_EQ(Sorted(files, kSortDate), (Names_{"a.h", "readme", "b.c", "x.c", "a.c"}));
    // Sorting by none, or by a key past the last one, leaves the records where they are.
    EXPECT_EQ(Sorted(files, kSortNone), Names(files));
    EXPECT_EQ(Sorted(files, 4), Names(files));
}

TEST(WibsCoreSort, ExtensionStartsAtFirstDot) {
    // a.tar.gz is sorted by ".tar.gz", which comes after ".tar". Taken from the last dot it would
    // be ".gz" and land beside c.gz.
    std::vector<DirEntry> files = {Entry("a.tar.gz"), Entry("b.tar"), Entry("c.gz"), Entry("d")};
    EXPECT_EQ(Sorted(files, kSortExtension), (Names_{"d", "c.gz", "b.tar", "a.tar.gz"}));
}

TEST(WibsCoreSort, NamesCompareAsUnsignedBytes) {
    // 0xE9 is 233 and belongs after 'z' (122); compared as a signed char it would be negative and
    // come first.
    std::vector<DirEntry> files = {Entry("\xe9t\xe9"), Entry("zed"), Entry("abc")};
    EXPECT_EQ(Sorted(files, kSortName), (Names_{"abc", "zed", "\xe9t\xe9"}));
}

TEST(WibsCoreSort, ParentStaysFirstUnderEveryKey) {
    // The parent entry has the latest possible date and time, so sorting by date would put it last
    // if it were not held at the front.
    std::vector<DirEntry> dirs = {Entry("..", kAttrDirectory, 0, 0xFFFF, 0xFFFF), Entry("zz", kAttrDirectory),
                                  Entry("aa", kAttrDirectory), Entry("mm.d", kAttrDirectory)};
    // Relies on the key constants being consecutive from kSortName to kSortDate.
    for (int key = kSortName; key <= kSortDate; ++key) {
        auto names = Sorted(dirs, key);
        EXPECT_EQ(names.front(), "..") << "key " << key;
    }
    EXPECT_EQ(Sorted(dirs, kSortName), (Names_{"..", "aa", "mm.d", "zz"}));
}

TEST(WibsCoreSort, LargeListKeepsEveryRecord) {
    // Sized in advance because the records point into these strings. Growing the vector would move
    // the strings and leave the earlier pointers dangling.
    std::vector<std::string> names(5000);
    std::vector<DirEntry> files;
    for (int i = 0; i < 5000; ++i) {
        char name[32];
        // 7919 and 5000 have no common factor, so the numbers are a shuffled 0 to 4999 without
        // repeats. For i = 1 the name is f02919.x1.
        std::snprintf(name, sizeof name, "f%05d.x%d", (i * 7919) % 5000, i % 3);
        names[static_cast<size_t>(i)] = name;
        files.push_back(Entry(names[static_cast<size_t>(i)].c_str(), 0, static_cast<uint64_t>(i)));
    }
    SortEntries(files.data(), static_cast<int>(files.size()), kSortName);
    // Strictly less, so a record that was copied over another would show up as two equal names.
    for (size_t i = 1; i < files.size(); ++i) ASSERT_LT(std::strcmp(files[i - 1].name, files[i].name), 0) << i;
    // Records travel whole: each name still carries the size it was made with.
    for (const auto& e : files) {
        int n = 0;
        // The size holds the original i, so putting it through the same formula must give the
        // number in the name; a mismatch means that name and size were separated.
        std::sscanf(e.name, "f%05d", &n);
        EXPECT_EQ((e.size * 7919) % 5000, static_cast<uint64_t>(n));
    }
}

// Records in a list keep their names in the list's store: the shortest and the
// longest names a directory can hold, across many store blocks, under every key.
TEST(WibsCoreLists, SortKeysOnStoredNamesOfOneAnd259Characters) {
    const std::string longest = std::string(255, 'm') + ".txt";  // 259 characters
    ASSERT_EQ(longest.size(), 259u);
    EntryList list;
    // Owns its name, so the string behind c_str() is valid while the record is added.
    struct Made {
        std::string name;
        uint64_t size;
        uint16_t date;
    };
    std::vector<Made> made = {{"..", 0, 0xFFFF}, {"b", 7, 0x0300}, {longest, 5, 0x0200}, {"A.c", 9, 0x0100}};
    // Enough long names for several blocks of the store.
    for (int i = 0; i < 600; ++i) {
        char head[16];
        std::snprintf(head, sizeof head, "%04d", i);
        // 4 + 251 + 4 characters make 259 again. Sizes from 1000 and the date 0x0400 put these 600
        // names behind the first four records when sorting by size or date.
        made.push_back({head + std::string(251, 'z') + ".dat", static_cast<uint64_t>(1000 + i), 0x0400});
    }
    for (const Made& m : made) ASSERT_TRUE(list.add(Entry(m.name.c_str(), 0, m.size, m.date)));
    const DirEntry* firstLong = &list[2];
    // Keeps the address of the stored name, to be compared again after the sorts.
    const char* kept = firstLong->name;
    EXPECT_EQ(std::string(kept), longest);  // whole, after 600 more names were stored

    // Sorts the same list again for each key, so every order starts from the previous one and not
    // from the order of adding.
    auto order = [&](int key) {
        list.sort(key);
        std::vector<std::string> names;
        for (int i = 0; i < list.count(); ++i) {
            names.push_back(list[i].name);
            // Only "b" was given the size 7, so this fails if a size ends up with another name.
            EXPECT_EQ(list[i].size == 7, names.back() == "b") << key;  // records travel whole
        }
        return names;
    };
    // 604 records, so last is 603: the parent, then 600 names starting with digits, then a.c, b
    // and the longest name. "A.c" was stored in lower case when it was added.
    const size_t last = made.size() - 1;
    auto name = order(kSortName);
    EXPECT_EQ(name[0], "..");
    EXPECT_EQ(name[1], "0000" + std::string(251, 'z') + ".dat");
    EXPECT_EQ(name[last - 2], "a.c");
    EXPECT_EQ(name[last - 1], "b");
    EXPECT_EQ(name[last], longest);
    // The parent leads, "b" has no extension, and ".c" comes before the many ".dat" names.
    auto ext = order(kSortExtension);
    EXPECT_EQ((std::vector<std::string>{ext[0], ext[1], ext[2]}), (Names_{"..", "b", "a.c"}));
    EXPECT_EQ(ext[last], longest);  // ".txt" after ".dat"
    // Index 0 is the parent; behind it come the sizes 5, 7 and 9.
    auto size = order(kSortSize);
    EXPECT_EQ((std::vector<std::string>{size[1], size[2], size[3]}), (Names_{longest, "b", "a.c"}));
    auto date = order(kSortDate);
    EXPECT_EQ((std::vector<std::string>{date[1], date[2], date[3]}), (Names_{"a.c", longest, "b"}));
    // Past the first four records only the long names are left, and none may have been shortened.
    for (int i = 4; i < list.count(); ++i) EXPECT_EQ(std::strlen(list[i].name), 259u) << i;
    // By date the longest name is at index 2 again. Comparing two char pointers with EXPECT_EQ
    // compares addresses, so this shows the text itself stayed in place.
    EXPECT_EQ(kept, list[2].name);  // sorting moved the records, not the names

    // A rename to the longest name is kept whole, as written.
    const std::string renamed = "N" + longest.substr(1);
    // Replaces the short "a.c" with a name of 259 characters. Unlike adding, renaming keeps the
    // capital letter, and an index equal to the count is refused.
    ASSERT_TRUE(list.setName(1, renamed.c_str()));
    EXPECT_EQ(std::string(list[1].name), renamed);
    EXPECT_FALSE(list.setName(list.count(), "x"));
}

TEST(WibsCoreLists, IndexSpansBothListsDirectoriesFirst) {
    EntryLists lists;
    EXPECT_EQ(lists.entryAt(0), nullptr);
    ASSERT_TRUE(lists.AddDir(Entry("..", kAttrDirectory)));
    ASSERT_TRUE(lists.AddDir(Entry("SUB", kAttrDirectory)));
    ASSERT_TRUE(lists.AddFile(Entry("README", 0, 10)));
    ASSERT_TRUE(lists.AddFile(Entry("Big.Bin", 0, 5000000000ull)));
    EXPECT_EQ(lists.dirCount(), 2);
    EXPECT_EQ(lists.fileCount(), 2);
    // With two directories and two files, indexes 0 and 1 are directories, and file i sits at 2 +
    // i.
    EXPECT_EQ(lists.totalCount(), 4);
    EXPECT_EQ(lists.fileBytes, 5000000010ull);
    // A null name marks an index outside both lists, for which entryAt returns null and both index
    // tests say no.
    struct {
        int index;
        const char* name;
        bool dir;
        bool file;
    } cases[] = {{0, "..", true, false},      {1, "sub", true, false},    {2, "readme", false, true},
                 {3, "big.bin", false, true}, {4, nullptr, false, false}, {-1, nullptr, false, false}};
    for (const auto& c : cases) {
        const DirEntry* e = lists.entryAt(c.index);
        if (c.name) {
            // ASSERT, because the next line reads through the pointer.
            ASSERT_NE(e, nullptr) << c.index;
            EXPECT_STREQ(e->name, c.name) << c.index;
        } else {
            EXPECT_EQ(e, nullptr) << c.index;
        }
        EXPECT_EQ(lists.isDirIndex(c.index), c.dir) << c.index;
        EXPECT_EQ(lists.isFileIndex(c.index), c.file) << c.index;
    }
    // Freeing also resets the byte total; otherwise the next scan would add to the old sum.
    lists.FreeEntryLists();
    EXPECT_EQ(lists.totalCount(), 0);
    EXPECT_EQ(lists.fileBytes, 0u);
    EXPECT_EQ(lists.fileList.data(), nullptr);  // an empty list holds no storage
}

TEST(WibsCoreLists, AResortTellsWhereEveryEntryWent) {
    EntryLists lists;
    for (const char* d : {"..", "zz", "aa"}) lists.AddDir(Entry(d, kAttrDirectory));
    lists.AddFile(Entry("a.zzz", 0, 30));
    lists.AddFile(Entry("b.aaa", 0, 10));
    lists.AddFile(Entry("c.mmm", 0, 20));
    // The cases run in order on the same lists, so each moved vector is relative to the order the
    // previous case left. In the first, zz goes from 1 to 2 and aa from 2 to 1. In the second,
    // a.zzz with 30 bytes goes from 3 to 5, while b.aaa and c.mmm move up by one. The directories
    // have equal sizes and stay put.
    struct {
        int key;
        std::vector<int> moved;  // old entry index -> new entry index
        Names_ files;
    } cases[] = {
        {kSortName, {0, 2, 1, 3, 4, 5}, {"a.zzz", "b.aaa", "c.mmm"}},
        {kSortSize, {0, 1, 2, 5, 3, 4}, {"b.aaa", "c.mmm", "a.zzz"}},  // from name order
        {kSortSize, {0, 1, 2, 3, 4, 5}, {"b.aaa", "c.mmm", "a.zzz"}},  // already in order
        {kSortNone, {0, 1, 2, 3, 4, 5}, {"b.aaa", "c.mmm", "a.zzz"}},
        {kSortExtension, {0, 1, 2, 3, 4, 5}, {"b.aaa", "c.mmm", "a.zzz"}},
        {kSortName, {0, 1, 2, 4, 5, 3}, {"a.zzz", "b.aaa", "c.mmm"}},
    };
    for (const auto& c : cases) {
        std::vector<int> moved;
        ASSERT_TRUE(lists.sortLists(c.key, &moved)) << c.key;
        EXPECT_EQ(moved, c.moved) << c.key;
        Names_ files;
        for (int i = 0; i < lists.fileCount(); ++i) files.push_back(lists.fileList[i].name);
        EXPECT_EQ(files, c.files) << c.key;
    }
    // Starts with an old value to show that sorting empty lists clears the vector.
    std::vector<int> moved{7};
    EntryLists empty;
    EXPECT_TRUE(empty.sortLists(kSortName, &moved));
    EXPECT_TRUE(moved.empty());
}

TEST(WibsCoreLists, LowerCasesOnlyAsciiLetters) {
    EntryLists lists;
    // The bytes 0xC9 are letters in some code pages but must stay as they are; only A to Z change.
    ASSERT_TRUE(lists.AddFile(Entry("MiXeD-\xC9T\xC9.TXT")));
    EXPECT_STREQ(lists.fileList[0].name, "mixed-\xC9t\xC9.txt");
}

struct SearchCase {
    uint8_t attrib;
    uint8_t mask;
    bool returned;
};

TEST(WibsCoreRules, DosSearchMask) {
    // Hidden (0x02), system (0x04) and directory (0x10) must each be allowed by the mask. For 0x12
    // against 0x10 the hidden bit remains uncovered, so the entry is not returned.
    const SearchCase cases[] = {
        {0x00, 0x00, true},  {0x01, 0x00, true},   // read-only never excludes
        {0x20, 0x00, true},  {0x21, 0x00, true},   // nor archive
        {0x02, 0x00, false}, {0x02, 0x02, true},   // hidden needs its bit
        {0x04, 0x01, false}, {0x04, 0x04, true},   // system needs its bit
        {0x06, 0x02, false}, {0x06, 0x06, true},   // both needed
        {0x10, 0x00, false}, {0x10, 0x10, true},   // directories need their bit
        {0x12, 0x10, false}, {0x12, 0x12, true},   // hidden directories need both
        {0x08, 0x08, false}, {0x08, 0x3F, false},  // volume labels never
    };
    for (const auto& c : cases) {
        // The casts to int print numbers; a uint8_t would be printed as a character.
        EXPECT_EQ(DosSearchReturns(c.attrib, c.mask), c.returned)
            << "attrib " << int(c.attrib) << " mask " << int(c.mask);
    }
}

struct ClassifyCase {
    uint8_t attrib;
    const char* name;
    uint8_t scanAttrib;
    const char* pattern;
    EntryKind kind;
};

TEST(WibsCoreRules, ClassifyEntries) {
    // Directories are listed without bit 0x10 in the scan attributes, unlike in the plain search
    // rule, but hidden and system ones still need their bits. The name is lower-cased before
    // matching while the pattern is used as given, so callers have to pass patterns in lower case.
    // "*.*" also takes names without a dot, such as README.
    const ClassifyCase cases[] = {
        {0x10, ".", 1, "*.*", EntryKind::Skip},
        {0x10, "..", 1, "*.*", EntryKind::Directory},
        {0x10, "Sub", 1, "*.txt", EntryKind::Directory},  // the pattern filters files only
        {0x12, "hid", 1, "*.*", EntryKind::Skip},
        {0x12, "hid", 2, "*.*", EntryKind::Directory},
        {0x14, "sys", 1, "*.*", EntryKind::Skip},
        {0x14, "sys", 4, "*.*", EntryKind::Directory},
        {0x11, "ro", 0, "*.*", EntryKind::Directory},
        {0x00, "README", 1, "*.*", EntryKind::File},
        {0x01, "ro.txt", 0, "*.*", EntryKind::File},  // listed whatever bit 0x01 says
        {0x21, "ro.txt", 1, "*.*", EntryKind::File},
        {0x02, "h.txt", 1, "*.*", EntryKind::Skip},
        {0x02, "h.txt", 2, "*.*", EntryKind::File},
        {0x04, "s.txt", 3, "*.*", EntryKind::Skip},
        {0x04, "s.txt", 4, "*.*", EntryKind::File},
        {0x06, "hs.txt", 4, "*.*", EntryKind::Skip},
        {0x06, "hs.txt", 6, "*.*", EntryKind::File},
        {0x00, "README.TXT", 1, "*.txt", EntryKind::File},  // matched lower-cased
        {0x00, "readme.txt", 1, "*.TXT", EntryKind::Skip},  // upper-case pattern lists nothing
        {0x00, "a.com", 1, "*.exe", EntryKind::Skip},
        {0x08, "label", 0x3F, "*.*", EntryKind::Skip},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyEntry(c.attrib, c.name, c.scanAttrib, c.pattern), c.kind)
            << c.name << " attrib " << int(c.attrib) << " scan " << int(c.scanAttrib) << " " << c.pattern;
    }
}

TEST(WibsCoreRules, SearchPatterns) {
    // The drive must be a single letter and the path must start with a backslash. The root already
    // ends in one, so "C" with "\" gives "C:\*.*" with no second backslash.
    struct {
        const char* drive;
        const char* path;
        const char* result;  // null: refused
    } cases[] = {
        {"C", "\\", "C:\\*.*"},         {"C", "\\DOS\\UTIL", "C:\\DOS\\UTIL\\*.*"},
        {"q", "\\a b", "q:\\a b\\*.*"}, {"", "\\", nullptr},
        {"CD", "\\", nullptr},          {"1", "\\", nullptr},
        {"C", "DOS", nullptr},          {"C", "", nullptr},
    };
    for (const auto& c : cases) {
        // Not initialised on purpose of the check below: a refusal must itself write the empty
        // string.
        char out[260];
        bool ok = BuildSearchPattern(c.drive, c.path, out, sizeof out);
        EXPECT_EQ(ok, c.result != nullptr) << c.drive << " " << c.path;
        EXPECT_STREQ(out, c.result ? c.result : "") << c.drive << " " << c.path;
    }
}

TEST(WibsCoreRules, SearchPatternThatDoesNotFitIsRefused) {
    char out[260];
    std::string tooLong = "\\" + std::string(253, 'a');  // 2 + 254 + 4 = 260 with the NUL: too long by one
    // One character less makes 2 + 253 + 4 = 259 characters, which with the NUL fill the 260 bytes
    // exactly.
    std::string shorter = "\\" + std::string(252, 'a');
    EXPECT_FALSE(BuildSearchPattern("C", tooLong.c_str(), out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(BuildSearchPattern("C", shorter.c_str(), out, sizeof out));
    EXPECT_EQ(std::strlen(out), 259u);
}

}  // namespace
