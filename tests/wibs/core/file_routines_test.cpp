// Entry paths, directory creation and touching stamps, on real files in a scratch folder.
#include "file_routines.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dir_scan.h"
#include "harness.h"

namespace {

// Checks the packing of DOS stamps, the building and vetting of names, and the routines that
// create, rename, touch and change directory on disk. The routines take a drive letter and a
// directory separately, so the tests split their scratch path into its first character and
// everything after the colon. Several tables run as a sequence in which a row depends on what an
// earlier one left on disk, so their order matters. Tests that use the disk make their own folder
// first and remove it last.
std::string TestDir() {
    return harness::scratchDir(std::string("wibscore_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

bool IsDirectory(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    // The failure value has all bits set, the directory bit included, so it must be ruled out
    // first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Windows keeps file times in UTC while DOS stamps are local, hence the conversion in between. If
// a call fails, s is returned as it was constructed.
DosStamp StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    DosStamp s;
    FILETIME local;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local)) {
        FileTimeToDosDateTime(&local, &s.date, &s.time);
    }
    return s;
}

TEST(WibsCoreFileRoutines, PackedStamps) {
    // The year counts from 1980 and sits above four bits of month and five of day. 2107 is 127
    // years on, the most that seven bits hold: 127 << 9, 12 << 5 and 31 together give 0xFF9F.
    // Seconds are halved, so 10 and 11 both become 5 and 59 becomes 29.
    struct {
        int y, mo, d, h, mi, s;
        uint16_t date, time;
    } cases[] = {
        {1980, 1, 1, 0, 0, 0, 0x0021, 0x0000},
        {2024, 3, 15, 17, 4, 10, (44 << 9) | (3 << 5) | 15, (17 << 11) | (4 << 5) | 5},
        {2024, 3, 15, 17, 4, 11, (44 << 9) | (3 << 5) | 15, (17 << 11) | (4 << 5) | 5},  // two-second units
        {2107, 12, 31, 23, 59, 59, 0xFF9F, 0xBF7D},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackDosDate(c.y, c.mo, c.d), c.date) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(PackDosTime(c.h, c.mi, c.s), c.time) << c.h << ":" << c.mi << ":" << c.s;
    }
}

TEST(WibsCoreFileRoutines, StampNowIsTheLocalTime) {
    // With the date in the upper half, one comparison of numbers puts two stamps in order of time.
    // The cast comes before the shift because a large date moved up 16 bits would overflow an int.
    auto packed = [](const SYSTEMTIME& t) {
        return (uint32_t(PackDosDate(t.wYear, t.wMonth, t.wDay)) << 16) | PackDosTime(t.wHour, t.wMinute, t.wSecond);
    };
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    DosStamp now = DosStampNow();
    GetLocalTime(&after);
    uint32_t got = (uint32_t(now.date) << 16) | now.time;
    // The clock may move on between the calls, so the stamp is only held between two readings; all
    // three may be equal.
    EXPECT_LE(packed(before), got);
    EXPECT_LE(got, packed(after));
}

TEST(WibsCoreFileRoutines, EntryPaths) {
    // A separator is added after the directory unless it is the root, which already ends in one.
    // An empty name leaves the directory with its closing backslash.
    struct {
        const char* drive;
        const char* dir;
        const char* name;
        const char* path;  // null: refused
    } cases[] = {
        {"C", "\\", "readme", "C:\\readme"},
        {"C", "\\DOS\\UTIL", "readme", "C:\\DOS\\UTIL\\readme"},
        {"C", "\\", "", "C:\\"},
        {"C", "\\DOS", "", "C:\\DOS\\"},
    };
    for (const auto& c : cases) {
        char out[MAX_PATH];
        EXPECT_TRUE(JoinEntryPath(c.drive, c.dir, c.name, out, sizeof out)) << c.dir << " " << c.name;
        EXPECT_STREQ(out, c.path);
    }
    char out[MAX_PATH];
    std::string longName(MAX_PATH - 7, 'n');  // "C:\DOS\" + name + NUL is one too many
    EXPECT_FALSE(JoinEntryPath("C", "\\DOS", longName.c_str(), out, sizeof out));
    // A refused path leaves an empty string, not a shortened path that could name something else.
    EXPECT_STREQ(out, "");
    // One character less makes 7 + 252 + 1 = 260, which fills the buffer exactly.
    longName.pop_back();
    EXPECT_TRUE(JoinEntryPath("C", "\\DOS", longName.c_str(), out, sizeof out));
}

TEST(WibsCoreFileRoutines, PlainNames) {
    // Only the exact names . and .. are refused for their dots, so ...x passes. Separators,
    // colons, wildcards, quotes, angle brackets, bars and control characters are refused anywhere
    // in a name.
    struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"new", true},   {"new dir.1", true}, {"", false},     {".", false},   {"..", false}, {"..\\x", false},
        {"a\\b", false}, {"a/b", false},      {"c:x", false},  {"a*", false},  {"a?", false}, {"a\"b", false},
        {"a<b>", false}, {"a|b", false},      {"a\tb", false}, {"...x", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
    EXPECT_FALSE(IsPlainName(nullptr));
}

TEST(WibsCoreFileRoutines, CreateNewDirectory) {
    std::string dir = TestDir();
    std::string drive = dir.substr(0, 1), path = dir.substr(2);
    // Each character is allowed, so the length alone decides and the status is TooLong, not
    // BadName.
    std::string tooLong(MAX_PATH, 'd');
    struct {
        const char* name;
        NameOpStatus status;
    } cases[] = {
        {"fresh", NameOpStatus::Done},
        {"fresh", NameOpStatus::Failed},  // exists now
        {"..\\escape", NameOpStatus::BadName},
        {"", NameOpStatus::BadName},
        {tooLong.c_str(), NameOpStatus::TooLong},
    };
    for (const auto& c : cases) {
        NameOpResult r = CreateNewDirectory(drive.c_str(), path.c_str(), c.name);
        EXPECT_EQ(r.status, c.status) << c.name;
        // The error code is set for refused names too, so zero means success and nothing else.
        EXPECT_EQ(r.error != 0, c.status != NameOpStatus::Done) << c.name;
    }
    EXPECT_TRUE(IsDirectory(dir + "\\fresh"));
    EXPECT_FALSE(harness::fileExists(dir + "\\..\\escape"));
    // Only the last level is created; a missing parent makes the call fail.
    std::string missing = path + "\\nowhere";
    EXPECT_EQ(CreateNewDirectory(drive.c_str(), missing.c_str(), "x").status, NameOpStatus::Failed);
    harness::removeTree(dir);
}

TEST(WibsCoreFileRoutines, RenameStaysInItsDirectory) {
    const std::string dir = TestDir();
    // sub exists, so a rename into it would be possible on disk; it has to be refused because of
    // the name.
    CreateDirectoryA((dir + "\\sub").c_str(), nullptr);
    const std::string drive = dir.substr(0, 1), path = dir.substr(2);
    const std::string tooLong(MAX_PATH, 'n');
    harness::writeFile(dir + "\\taken.txt", "t");
    // The first row turns a.txt into b.txt and the others start from there, each expecting b.txt
    // to stay. The last shows that an existing file is not replaced.
    struct {
        const char* from;
        const char* to;
        NameOpStatus status;
        const char* left;  // the name the file has afterwards
    } cases[] = {
        {"a.txt", "b.txt", NameOpStatus::Done, "b.txt"},
        {"b.txt", "..\\moved.txt", NameOpStatus::BadName, "b.txt"},
        {"b.txt", "sub\\moved.txt", NameOpStatus::BadName, "b.txt"},
        {"b.txt", "sub/moved.txt", NameOpStatus::BadName, "b.txt"},
        {"b.txt", "c:moved.txt", NameOpStatus::BadName, "b.txt"},
        {"b.txt", "..", NameOpStatus::BadName, "b.txt"},
        {"b.txt", tooLong.c_str(), NameOpStatus::TooLong, "b.txt"},
        {"b.txt", "taken.txt", NameOpStatus::Failed, "b.txt"},
    };
    harness::writeFile(dir + "\\a.txt", "a");
    for (const auto& c : cases) {
        const NameOpResult r = RenameEntry(drive.c_str(), path.c_str(), c.from, c.to);
        EXPECT_EQ(r.status, c.status) << c.to;
        EXPECT_EQ(r.error != 0, c.status != NameOpStatus::Done) << c.to;
        EXPECT_TRUE(harness::fileExists(dir + "\\" + c.left)) << c.to;
    }
    EXPECT_FALSE(harness::fileExists(dir + "\\..\\moved.txt"));
    EXPECT_FALSE(harness::fileExists(dir + "\\sub\\moved.txt"));
    harness::removeTree(dir);
}

TEST(WibsCoreFileRoutines, TargetDirectories) {
    using V = std::vector<std::string>;
    // The outer directory comes first because each one needs its parent. The last part is taken as
    // the file's name and left out.
    EXPECT_EQ(TargetDirectories("q:\\a\\b\\file.txt"), (V{"q:\\a", "q:\\a\\b"}));
    EXPECT_EQ(TargetDirectories("q:\\file.txt"), V{});
    EXPECT_EQ(TargetDirectories("a\\b\\file"), V{});  // relative: nothing to create
    EXPECT_EQ(TargetDirectories("q:a\\file"), V{});
    EXPECT_EQ(TargetDirectories(""), V{});

    std::string dir = TestDir();
    std::string target = dir + "\\one\\two\\three\\file.txt";
    CreateTargetDirectories(target.c_str());
    EXPECT_TRUE(IsDirectory(dir + "\\one\\two\\three"));
    EXPECT_FALSE(harness::fileExists(target));
    CreateTargetDirectories(target.c_str());  // existing directories are fine
    EXPECT_TRUE(IsDirectory(dir + "\\one\\two\\three"));
    harness::removeTree(dir);
}

TEST(WibsCoreFileRoutines, TouchSetsTheStamp) {
    std::string dir = TestDir();
    std::string plain = dir + "\\plain.txt", readOnly = dir + "\\ro.txt";
    ASSERT_TRUE(harness::writeFile(plain, "a"));
    ASSERT_TRUE(harness::writeFile(readOnly, "b"));
    ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    DosStamp stamp{PackDosDate(2001, 9, 8), PackDosTime(7, 6, 4)};
    // Touching has to work on a read-only file as well, although Windows refuses to open one for
    // writing.
    for (const std::string& file : {plain, readOnly}) {
        EXPECT_TRUE(TouchFile(file.c_str(), stamp)) << file;
        DosStamp got = StampOf(file);
        EXPECT_EQ(got.date, stamp.date) << file;
        EXPECT_EQ(got.time, stamp.time) << file;
    }
    EXPECT_FALSE(TouchFile((dir + "\\missing.txt").c_str(), stamp));
    EXPECT_FALSE(harness::fileExists(dir + "\\missing.txt"));  // touching creates nothing

    // The listing reads the same stamp back.
    EntryLists lists;
    std::string drive = dir.substr(0, 1), path = dir.substr(2);
    // The filter leaves one entry, so index 0 is certain to be plain.txt.
    ASSERT_TRUE(ScanDirectory(lists, drive.c_str(), path.c_str(), 1, "plain.txt").ok());
    ASSERT_EQ(lists.fileCount(), 1);
    EXPECT_EQ(lists.fileList[0].date, stamp.date);
    EXPECT_EQ(lists.fileList[0].time, stamp.time);
    harness::removeTree(dir);
}

TEST(WibsCoreFileRoutines, SetWibDirectory) {
    std::string dir = TestDir();
    std::string drive = dir.substr(0, 1), path = dir.substr(2);
    char before[MAX_PATH];
    // The current directory belongs to the whole process, so it is saved for the tests that run
    // after this one.
    GetCurrentDirectoryA(sizeof before, before);
    ASSERT_TRUE(SetWibDirectory(drive.c_str(), path.c_str()));
    ASSERT_TRUE(harness::writeFile("relative.txt", "x"));  // lands in the wib's directory
    EXPECT_TRUE(harness::fileExists(dir + "\\relative.txt"));
    EXPECT_FALSE(SetWibDirectory(drive.c_str(), (path + "\\nowhere").c_str()));
    // A directory without a leading backslash is refused, since it would depend on the current
    // directory.
    EXPECT_FALSE(SetWibDirectory(drive.c_str(), "relative"));
    // This comes before the removal because Windows won't remove a directory that is a process's
    // current one.
    SetCurrentDirectoryA(before);
    harness::removeTree(dir);
}

}  // namespace
