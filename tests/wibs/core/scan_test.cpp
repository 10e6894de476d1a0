// The scan on a real tree in a scratch folder: attribute rules, filter, sizes and
// stamps, failures, and the free-space query.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "dir_scan.h"
#include "harness.h"
#include "win_guards.h"

namespace {

// Keeps list order, so a comparison with an expected vector checks the order as well as the names.
std::vector<std::string> Names(const EntryList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i) names.push_back(list[i].name);
    return names;
}

using Names_ = std::vector<std::string>;

// The bytes go in before the attributes, since a file already marked read-only could not be opened
// for writing. An `attrib` of 0 leaves the attributes as the file got them on creation.
bool MakeFile(const std::string& path, DWORD attrib = 0, const std::string& bytes = "x") {
    return harness::writeFile(path, bytes) && (attrib == 0 || SetFileAttributesA(path.c_str(), attrib));
}

// CreateDirectoryA makes one level and fails on an existing directory, so a parent has to be made
// before its child.
bool MakeDir(const std::string& path, DWORD attrib = 0) {
    return CreateDirectoryA(path.c_str(), nullptr) && (attrib == 0 || SetFileAttributesA(path.c_str(), attrib));
}

// A scratch folder split into the drive string and the path a wib keeps.
struct Place {
    std::string full;
    std::string drive;
    std::string path;
    // "C:\a\b" gives drive "C" and path "\a\b"; `substr(2)` skips the letter and the colon, so
    // `dir` must start with a drive letter. `full` has to stay the first member: members are
    // initialised in declaration order, and the other two read it.
    explicit Place(std::string dir) : full(std::move(dir)), drive(full.substr(0, 1)), path(full.substr(2)) {}
};

// SetUp builds one fixed tree, Scan fills `lists_` from it, and the tests check names, counts and
// positions in those lists. Adding an entry to the tree shifts the expected figures: with
// scanAttrib 1 the root shows three files of 7 bytes together and three directories, ".."
// included.
class WibsCoreScan : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this file side by side.
        root_ = harness::scratchDir(std::string("wibscore_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on half a tree.
        ASSERT_TRUE(MakeFile(root_ + "\\README"));
        ASSERT_TRUE(MakeFile(root_ + "\\ro.txt", FILE_ATTRIBUTE_READONLY));
        ASSERT_TRUE(MakeFile(root_ + "\\hid.txt", FILE_ATTRIBUTE_HIDDEN));
        ASSERT_TRUE(MakeFile(root_ + "\\sys.txt", FILE_ATTRIBUTE_SYSTEM));
        ASSERT_TRUE(MakeFile(root_ + "\\hs.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
        // Five bytes where the other files have one, so its size can be told apart, and mixed
        // case, so the lower-casing of names shows.
        ASSERT_TRUE(MakeFile(root_ + "\\Notes.DOC", 0, "12345"));
        ASSERT_TRUE(MakeDir(root_ + "\\sub"));
        ASSERT_TRUE(MakeDir(root_ + "\\hidsub", FILE_ATTRIBUTE_HIDDEN));
        ASSERT_TRUE(MakeDir(root_ + "\\syssub", FILE_ATTRIBUTE_SYSTEM));
        ASSERT_TRUE(MakeDir(root_ + "\\rosub", FILE_ATTRIBUTE_READONLY));
    }
    void TearDown() override { harness::removeTree(root_); }

    // Scans, then sorts both lists by name, which is why tests may use fixed indexes such as
    // fileList[0]. The sort runs after a failed scan too. `place` is a named local so that the two
    // c_str() pointers stay valid during the call.
    ScanResult Scan(const std::string& dir, uint8_t scanAttrib, const char* pattern = "*.*") {
        Place place(dir);
        ScanResult r = ScanDirectory(lists_, place.drive.c_str(), place.path.c_str(), scanAttrib, pattern);
        lists_.sortLists(kSortName);
        return r;
    }

    std::string root_;
    EntryLists lists_;
};

// In the mask, 2 admits hidden entries and 4 system ones. An entry with both attributes needs both
// bits: hs.txt is missing under 2 and under 4 and appears under 7. Read-only entries are listed
// even with mask 0.
TEST_F(WibsCoreScan, AttributeMaskDecidesWhatIsListed) {
    struct {
        uint8_t scanAttrib;
        Names_ dirs;
        Names_ files;
    } cases[] = {
        {1, {"..", "rosub", "sub"}, {"notes.doc", "readme", "ro.txt"}},
        {0, {"..", "rosub", "sub"}, {"notes.doc", "readme", "ro.txt"}},  // read-only bit changes nothing
        {2, {"..", "hidsub", "rosub", "sub"}, {"hid.txt", "notes.doc", "readme", "ro.txt"}},
        {4, {"..", "rosub", "sub", "syssub"}, {"notes.doc", "readme", "ro.txt", "sys.txt"}},
        {7,
         {"..", "hidsub", "rosub", "sub", "syssub"},
         {"hid.txt", "hs.txt", "notes.doc", "readme", "ro.txt", "sys.txt"}},
    };
    for (const auto& c : cases) {
        ScanResult r = Scan(root_, c.scanAttrib);
        EXPECT_TRUE(r.ok()) << int(c.scanAttrib) << " error " << r.error;
        EXPECT_EQ(Names(lists_.dirList), c.dirs) << "scanAttrib " << int(c.scanAttrib);
        EXPECT_EQ(Names(lists_.fileList), c.files) << "scanAttrib " << int(c.scanAttrib);
    }
}

// The pattern itself is not lower-cased: "*.txt" finds ro.txt while "*.TXT" finds nothing. Mask 1
// already leaves out hid.txt, sys.txt and hs.txt, so ro.txt is the single ".txt" file left.
TEST_F(WibsCoreScan, FilterAppliesToLowerCasedFileNames) {
    struct {
        const char* pattern;
        Names_ files;
    } cases[] = {
        {"*.txt", {"ro.txt"}},  {"*.TXT", {}},      {"*.doc", {"notes.doc"}},
        {"readme", {"readme"}}, {"*.", {"readme"}}, {"[m-r]*", {"notes.doc", "readme", "ro.txt"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Scan(root_, 1, c.pattern).ok());
        EXPECT_EQ(Names(lists_.fileList), c.files) << c.pattern;
        // The three are "..", "rosub" and "sub".
        EXPECT_EQ(lists_.dirCount(), 3) << "directories are not filtered: " << c.pattern;
    }
}

TEST_F(WibsCoreScan, RecordsCarrySizeAttribAndStamp) {
    std::string file = root_ + "\\Notes.DOC";
    SYSTEMTIME st = {};
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 15;
    st.wHour = 17;
    st.wMinute = 4;
    st.wSecond = 10;
    FILETIME local, utc;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &local));
    // SetFileTime takes UTC, so the wanted local clock reading is converted first. The record is
    // then expected to show 17:04:10 local time again.
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    {
        // The inner block ends the guard's life before the scan reads the entry.
        HandleGuard f(CreateFileA(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(f.valid());
        ASSERT_TRUE(SetFileTime(f.get(), nullptr, nullptr, &utc));
    }
    ASSERT_TRUE(Scan(root_, 1).ok());
    ASSERT_EQ(lists_.fileCount(), 3);
    // Sorted by name the files are notes.doc, readme and ro.txt, so index 0 is the stamped file
    // and index 2 the read-only one.
    const DirEntry& notes = lists_.fileList[0];
    EXPECT_STREQ(notes.name, "notes.doc");
    EXPECT_EQ(notes.size, 5u);
    // Year since 1980 from bit 9 up, month from bit 5, day below: 44 * 512 + 3 * 32 + 15 = 22639.
    EXPECT_EQ(notes.date, ((2024 - 1980) << 9) | (3 << 5) | 15);
    // Hour from bit 11, minute from bit 5, then seconds in steps of two: 10 seconds are stored as
    // 5. An odd second could not be kept exactly, hence the even one in `st`.
    EXPECT_EQ(notes.time, (17 << 11) | (4 << 5) | 5);
    EXPECT_TRUE(lists_.fileList[2].attrib & kAttrReadOnly);  // ro.txt
    EXPECT_EQ(lists_.fileBytes, 7u);                         // 5 + 1 + 1
    // Index 1 is "rosub", because ".." sorts before the letters.
    EXPECT_TRUE(lists_.dirList[1].attrib & kAttrDirectory);
    EXPECT_EQ(lists_.dirList[1].size, 0u);
}

// 5,000,000,000 does not fit 32 bits; a size cut to its low half would read 705,032,704.
TEST_F(WibsCoreScan, FileOverFourGigabytesKeepsItsSize) {
    std::string file = root_ + "\\big.bin";
    {
        HandleGuard f(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        ASSERT_TRUE(f.valid());
        LARGE_INTEGER size;
        size.QuadPart = 5000000000ll;  // sparse on the test file system
        // SetEndOfFile puts the end at the current file pointer, so the pointer must be moved
        // first. The file gets its length without five billion bytes being written.
        ASSERT_TRUE(SetFilePointerEx(f.get(), size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(f.get()));
    }
    // The filter keeps the fixture's own files out, so the byte total must equal this one file's
    // size.
    ASSERT_TRUE(Scan(root_, 1, "big.*").ok());
    ASSERT_EQ(lists_.fileCount(), 1);
    EXPECT_EQ(lists_.fileList[0].size, 5000000000ull);
    EXPECT_EQ(lists_.fileBytes, 5000000000ull);
}

// A directory without files still scans as a success, with a file count and byte total of 0.
TEST_F(WibsCoreScan, EmptyDirectoriesAreNotErrors) {
    ASSERT_TRUE(MakeDir(root_ + "\\sub\\inner"));
    ScanResult onlyDirs = Scan(root_ + "\\sub", 1);
    EXPECT_TRUE(onlyDirs.ok()) << onlyDirs.error;
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
    // macro argument separator.
    EXPECT_EQ(Names(lists_.dirList), (Names_{"..", "inner"}));
    EXPECT_EQ(lists_.fileCount(), 0);
    EXPECT_EQ(lists_.fileBytes, 0u);
}

// The lists start afresh on a second scan: the total drops from 7 to 6 with the one-byte README
// gone. Appending would have given 13.
TEST_F(WibsCoreScan, RescanReplacesTheLists) {
    ASSERT_TRUE(Scan(root_, 1).ok());
    ASSERT_EQ(lists_.fileCount(), 3);
    ASSERT_TRUE(DeleteFileA((root_ + "\\README").c_str()));
    ASSERT_TRUE(Scan(root_, 1).ok());
    EXPECT_EQ(Names(lists_.fileList), (Names_{"notes.doc", "ro.txt"}));
    EXPECT_EQ(lists_.fileBytes, 6u);
}

// Mask 7 lists hidden and system directories too, so the check covers as much of the root as
// possible. The call bypasses Scan and the list is unsorted, so the loop looks at each entry
// instead of only the first.
TEST_F(WibsCoreScan, DriveRootHasNoParentEntry) {
    ScanResult r = ScanDirectory(lists_, "C", "\\", 7, "*.*");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_GT(lists_.dirCount(), 0);
    for (int i = 0; i < lists_.dirCount(); ++i) EXPECT_STRNE(lists_.dirList[i].name, "..");
}

// Bit 0 of the drive mask is A, so Z is bit 25. The search runs from Z down to D and returns 0
// when those letters are all in use; callers have to reckon with that.
char MissingDrive() {
    DWORD drives = GetLogicalDrives();
    for (char d = 'Z'; d > 'C'; --d) {
        if (!(drives & (1u << (d - 'A')))) return d;
    }
    return 0;
}

TEST_F(WibsCoreScan, FailuresLeaveBothListsEmptyAndExplainThemselves) {
    // A letter and its terminator, so the array can be passed as a drive string. With no free
    // letter it is the empty string, which the next assertion stops.
    char missing[2] = {MissingDrive(), '\0'};
    ASSERT_NE(missing[0], 0);
    // The cases below keep pointers into `place.drive`, so `place` has to outlive them; the paths
    // are copied into strings.
    Place place(root_ + "\\nowhere");
    // 300 characters for one name already exceed MAX_PATH, whatever the length of the scratch
    // path.
    std::string longPath = place.path + "\\" + std::string(300, 'n');
    struct {
        const char* what;
        const char* drive;
        std::string path;
        ScanStatus status;
    } cases[] = {
        {"missing directory", place.drive.c_str(), place.path, ScanStatus::SearchFailed},
        {"missing drive", missing, "\\", ScanStatus::SearchFailed},
        {"path too long", place.drive.c_str(), longPath, ScanStatus::BadPath},
        {"malformed path", place.drive.c_str(), "relative", ScanStatus::BadPath},
    };
    for (const auto& c : cases) {
        // Without this refill an empty list after the failure would prove nothing, as it could
        // have been empty before.
        ASSERT_TRUE(Scan(root_, 1).ok());  // lists full before each failure
        ScanResult r = ScanDirectory(lists_, c.drive, c.path.c_str(), 1, "*.*");
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_NE(r.error, 0u) << c.what;
        EXPECT_EQ(lists_.totalCount(), 0) << c.what;
        char text[1024];
        ASSERT_TRUE(FormatScanError(c.drive, c.path.c_str(), r, text, sizeof text)) << c.what;
        // The expected form is "Error scanning C:\x - message (3)". The message comes from the
        // system and may vary, so only the start and the end are compared.
        std::string expectStart = std::string("Error scanning ") + c.drive + ":" + c.path + " - ";
        std::string expectEnd = " (" + std::to_string(r.error) + ")";
        std::string got = text;
        // rfind with position 0 can only match at the very start, so this is a prefix test.
        EXPECT_EQ(got.rfind(expectStart, 0), 0u) << got;
        // Strictly longer than both ends together means that some message stands between them. It
        // must be an ASSERT: with a shorter text the subtraction in the next line could wrap
        // around.
        ASSERT_GT(got.size(), expectStart.size() + expectEnd.size()) << "no message text: " << got;
        EXPECT_EQ(got.substr(got.size() - expectEnd.size()), expectEnd) << got;
    }
}

// "Error scanning C:\dos - " alone takes 24 characters, so 20 bytes cannot hold the text. The call
// must return false and leave an empty string, not a cut one.
TEST(WibsCoreScanText, ErrorTextRefusesSmallBuffer) {
    ScanResult r;
    r.status = ScanStatus::SearchFailed;
    r.error = ERROR_PATH_NOT_FOUND;
    char small[20];
    EXPECT_FALSE(FormatScanError("C", "\\dos", r, small, sizeof small));
    EXPECT_STREQ(small, "");
}

// One text for every report of the wib: no line break or full stop before the "(%d)".
TEST(WibsCoreScanText, PlatformErrorTextIsOneCleanLine) {
    // 0xDEADBEEF stands for an error number without a system message, which must still give some
    // text. The cap of 4 leaves room for three characters and the terminator.
    struct {
        unsigned long error;
        size_t cap;
    } cases[] = {{ERROR_PATH_NOT_FOUND, 200}, {ERROR_FILENAME_EXCED_RANGE, 200}, {0xDEADBEEF, 200}, {2, 4}};
    for (const auto& c : cases) {
        char text[200];
        // Filled with 'x' so that a terminator found later was written by the call and is not a
        // chance zero on the stack.
        memset(text, 'x', sizeof text);
        PlatformErrorText(c.error, text, c.cap);
        // strnlen returns the cap itself when it finds no terminator. The two ASSERTs that follow
        // also make `text[n - 1]` below a valid index.
        const size_t n = strnlen(text, c.cap);
        ASSERT_LT(n, c.cap) << c.error << ": not terminated within its buffer";
        ASSERT_GT(n, 0u) << c.error;
        EXPECT_EQ(strpbrk(text, "\r\n"), nullptr) << c.error << ": " << text;
        EXPECT_NE(text[n - 1], '.') << c.error << ": " << text;
        EXPECT_NE(text[n - 1], ' ') << c.error << ": " << text;
    }
}

// Either case of the drive letter gives the figure; a missing drive and a character that is no
// letter give 0.
TEST(WibsCoreFreeBytes, ReportsTheFullSixtyFourBitFigure) {
    ULARGE_INTEGER available, total, totalFree;
    // FreeBytes is compared with `available`, the space open to the calling user, which under a
    // quota can be less than `totalFree`.
    ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &available, &total, &totalFree));
    uint64_t upper = FreeBytes('C');
    uint64_t lower = FreeBytes('c');
    // Other processes write meanwhile: allow some slack, but far less than 4 GiB.
    const uint64_t slack = 256ull << 20;
    // The smaller value is taken from the larger because the figures are unsigned: 5 - 7 would
    // wrap to a huge number.
    EXPECT_LT(upper > available.QuadPart ? upper - available.QuadPart : available.QuadPart - upper, slack);
    EXPECT_LT(upper > lower ? upper - lower : lower - upper, slack);
    EXPECT_EQ(FreeBytes(MissingDrive()), 0u);
    EXPECT_EQ(FreeBytes('1'), 0u);
}

}  // namespace
