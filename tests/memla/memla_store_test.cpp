// The note files on disk: reserving names, replacing a file in one step,
// finding the notes of a folder. Real files in a scratch folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "note_store.h"
#include "win_guards.h"

namespace {

// A failed read is reported with its path but does not stop the test, because EXPECT_TRUE is not
// fatal. The caller then gets an empty string, so a check against "" passes while the test as a
// whole still fails.
std::string ReadBack(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, &bytes)) << path;
    return bytes;
}

// Names in the folder that match a pattern.
std::vector<std::string> Names(const std::string& dir, const char* pattern = "*") {
    // The pattern is glued straight onto the folder, so dir must end in a backslash. A search that
    // finds nothing gives an empty list. Folders are listed along with files, and the names come
    // back sorted by byte value.
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    FindGuard find(FindFirstFileA((dir + pattern).c_str(), &found));
    if (!find.valid()) return names;
    do {
        if (strcmp(found.cFileName, ".") && strcmp(found.cFileName, "..")) names.push_back(found.cFileName);
    } while (FindNextFileA(find.get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

// The trailing backslash lets the tests form a path by appending a bare file name.
std::string Folder(const char* name) { return harness::scratchDir(name) + "\\"; }

}  // namespace

TEST(MemlaStore, ReservesTheLowestFreeNameAsAnEmptyFile) {
    struct Case {
        const char* name;
        std::vector<std::string> present;
        std::vector<std::string> folders;
        const char* want;
    } cases[] = {
        {"empty", {}, {}, "mla00000.mla"},
        {"a gap", {"mla00000.mla", "mla00002.mla"}, {}, "mla00001.mla"},
        {"a folder of that name", {"mla00000.mla"}, {"mla00001.mla"}, "mla00002.mla"},
        {"other files do not count", {"notes.mla", "mla0.mla", "mla00000.txt"}, {}, "mla00000.mla"},
    };
    // The cases share one scratch folder name, so they need it empty each time. Files left by the
    // first case would take mla00001.mla, the very name "a gap" expects to be free.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = Folder("memla-reserve");
        for (const std::string& f : c.present) ASSERT_TRUE(harness::writeFile(dir + f, "kept"));
        for (const std::string& f : c.folders) ASSERT_TRUE(CreateDirectoryA((dir + f).c_str(), nullptr));
        std::string path;
        // In "a gap" the numbers 0 and 2 are taken, so 1 is reserved. A folder blocks a number
        // just as a file does.
        const Reservation r = ReserveNoteFile(dir, &path);
        ASSERT_EQ(r.result, Reservation::Reserved);
        EXPECT_EQ(path, dir + c.want);
        EXPECT_EQ(ReadBack(path), "");
        // What was there is left as it was.
        for (const std::string& f : c.present) EXPECT_EQ(ReadBack(dir + f), "kept") << f;
        // The next reservation never gets the same name.
        std::string next;
        // The empty file left by the first call is what marks its name as taken. In "a gap" the
        // second call therefore moves on to number 3.
        ASSERT_EQ(ReserveNoteFile(dir, &next).result, Reservation::Reserved);
        EXPECT_NE(next, path);
    }
    std::string path = "unchanged";
    EXPECT_EQ(ReserveNoteFile("Q:\\no such folder\\", &path).result, Reservation::Failed);
    EXPECT_EQ(path, "unchanged");
}

TEST(MemlaStore, ReplacesAFileInOneStepOrNotAtAll) {
    const std::string dir = Folder("memla-replace");
    const std::string note = dir + "mla00000.mla";
    ASSERT_TRUE(harness::writeFile(note, "old content"));
    // The line break must come back as the same two bytes, so the content is written without any
    // translation.
    EXPECT_TRUE(ReplaceFileContent(note, "new content\r\n"));
    EXPECT_EQ(ReadBack(note), "new content\r\n");
    // Empty content is a valid replacement: the file stays, with no bytes in it.
    EXPECT_TRUE(ReplaceFileContent(note, ""));
    EXPECT_EQ(ReadBack(note), "");
    EXPECT_TRUE(ReplaceFileContent(dir + "fresh.mla", "made"));
    EXPECT_EQ(ReadBack(dir + "fresh.mla"), "made");

    // A place that cannot take the file: the old one stays, no temporary is left.
    ASSERT_TRUE(CreateDirectoryA((dir + "mla00001.mla").c_str(), nullptr));
    // A folder already holds this name, so the file cannot be moved into its place.
    EXPECT_FALSE(ReplaceFileContent(dir + "mla00001.mla", "lost"));
    EXPECT_FALSE(ReplaceFileContent(dir + "no folder\\mla00002.mla", "lost"));
    EXPECT_FALSE(ReplaceFileContent("mla00003.mla", "no folder given"));
    // The listing takes in every name, so a leftover temporary file would show up here. The third
    // entry is the folder made above.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"fresh.mla", "mla00000.mla", "mla00001.mla"}));
}

TEST(MemlaStore, ListsTheNoteFilesThePadLoads) {
    const std::string dir = Folder("memla-list");
    for (const char* f : {"a.mla", "B.MLA", "c.mlax", "d.txt", "hidden.mla", "system.mla"})
        ASSERT_TRUE(harness::writeFile(dir + f, "~Memla~\r\n"));
    ASSERT_TRUE(CreateDirectoryA((dir + "folder.mla").c_str(), nullptr));
    ASSERT_TRUE(SetFileAttributesA((dir + "hidden.mla").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesA((dir + "system.mla").c_str(), FILE_ATTRIBUTE_SYSTEM));
    std::vector<std::string> files = ListNoteFiles(dir);
    std::sort(files.begin(), files.end());
    // Sorting is by byte value, which puts 'B' before 'a'. The extension matches in either case,
    // while the longer .mlax, folders, and hidden or system files are left out.
    EXPECT_EQ(files, (std::vector<std::string>{dir + "B.MLA", dir + "a.mla"}));
    EXPECT_TRUE(ListNoteFiles(Folder("memla-list-empty")).empty());
}

TEST(MemlaStore, ReadsWholeFilesUpToTheLimit) {
    const std::string dir = Folder("memla-read");
    const std::string big(300000, 'x');
    ASSERT_TRUE(harness::writeFile(dir + "big.mla", big));
    EXPECT_EQ(ReadBack(dir + "big.mla"), big);
    // The preset value shows that a failed read leaves the caller's string alone.
    std::string bytes = "unchanged";
    EXPECT_FALSE(ReadWholeFile(dir + "missing.mla", &bytes));
    EXPECT_EQ(bytes, "unchanged");

    // Too big to be a note: not read at all.
    {
        // The handle shares nothing, so it has to be closed before the read below. If it were
        // still open, the read would fail on the sharing conflict and say nothing about the limit.
        HandleGuard f(CreateFileA((dir + "huge.mla").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(f.valid());
        LARGE_INTEGER end{};
        // One byte over the limit is the smallest size that must be refused. Moving the end of the
        // file gives it that size without writing the content.
        end.QuadPart = static_cast<LONGLONG>(kNoteFileMax) + 1;
        ASSERT_TRUE(SetFilePointerEx(f.get(), end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(f.get()));
    }
    EXPECT_FALSE(ReadWholeFile(dir + "huge.mla", &bytes));
    EXPECT_EQ(bytes, "unchanged");
}

TEST(MemlaStore, NotesLiveInTheWindowsDirectory) {
    std::string dir;
    ASSERT_TRUE(NotesDirectory(&dir));
    EXPECT_EQ(dir, harness::windowsDir() + "\\");
}
