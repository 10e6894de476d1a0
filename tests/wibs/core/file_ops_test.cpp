// The file routines on real files in a scratch folder, their questions answered from a script.
#include "file_ops.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dir_scan.h"
#include "disk.h"
#include "harness.h"
#include "scripted_ask.h"
#include "win_guards.h"

namespace {

using wibtest::readBytes;
using wibtest::ScriptedAsk;

// Checks the file questions, stamp comparison, path tests, delete, copy and move against real
// files in a scratch folder made for each test. Each routine gets a ScriptedAsk that answers from
// a list prepared beforehand and logs what it was asked or told, so a test checks the result, the
// log and then the disk. FileCopy is driven in its working order: begin, then step while the state
// is Running, or cancel in between. The attribute bits matter throughout, because Windows refuses
// to overwrite or delete a read-only file, so the tests clear them before they clean up.
constexpr DWORD kProtected = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The folder carries the running test's name, which keeps the files of different tests apart.
class FileOps : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = harness::scratchDir(std::string("wibsops_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // Tests leave read-only, hidden and system files behind, and a read-only file would stop
        // the removal of the tree.
        for (const std::string& name : wibtest::namesIn(dir_))
            SetFileAttributesA((dir_ + "\\" + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        harness::removeTree(dir_);
    }
    std::string path(const std::string& name) const { return dir_ + "\\" + name; }
    // Attributes go on after the bytes, since a read-only file can't be opened for writing. A
    // failed write is an EXPECT because gtest's ASSERT macros need a function that returns void.
    std::string make(const std::string& name, const std::string& bytes, DWORD attributes = 0) {
        const std::string p = path(name);
        EXPECT_TRUE(harness::writeFile(p, bytes)) << p;
        if (attributes) SetFileAttributesA(p.c_str(), attributes);
        return p;
    }
    // The mask drops bits such as archive, which Windows sets by itself. For a missing file the
    // call returns all ones, so all three bits would look set; the tests therefore look at the
    // file's existence or bytes first.
    static DWORD protectedBits(const std::string& p) { return GetFileAttributesA(p.c_str()) & kProtected; }

    std::string dir_;
};

// Multiplying by 31 gives 256 different bytes in a row, and i / 4096 shifts the values by one in
// each further block. Byte 0 is 0 and byte 4096 is 1, so a block written 4096 bytes off shows up
// in a comparison. The pattern starts over after 256 such blocks, which is 1 MiB.
std::string Pattern(size_t n) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 31 + i / 4096) & 0xFF);
    return bytes;
}

TEST(WibsFileTexts, ProtectedFileQuestions) {
    // An empty text means there is nothing to ask, as for a plain or an archive file. Hidden and
    // system take precedence over read-only: with all three bits set the text names only HIDDEN /
    // SYSTEM. The path appears in lower case, and the comparison covers the line ends too.
    struct {
        uint8_t attrib;
        const char* text;
    } cases[] = {
        {0, ""},
        {kAttrArchive, ""},
        {kAttrReadOnly,
         "The file << q:\\dir\\a.txt >>\r\nis marked as READ ONLY\r\n\n\rAre you sure you want to delete it?"},
        {kAttrHidden,
         "The file << q:\\dir\\a.txt >>\r\nis marked as a HIDDEN file.\r\n\r\nAre you sure you want to delete it?"},
        {kAttrSystem,
         "The file << q:\\dir\\a.txt >>\r\nis marked as a SYSTEM file.\r\n\r\nAre you sure you want to delete it?"},
        {kAttrHidden | kAttrSystem | kAttrReadOnly,
         "The file << q:\\dir\\a.txt >>\r\nis marked as a HIDDEN / SYSTEM file.\r\n\r\nAre you sure you want to "
         "delete it?"},
    };
    // The cast makes gtest print the attribute as a number; a uint8_t would come out as a
    // character.
    for (const auto& c : cases) EXPECT_EQ(ProtectedFileQuestion("Q:\\DIR\\A.TXT", c.attrib), c.text) << int(c.attrib);
}

TEST(WibsFileTexts, StampOrderGoesFromTheYearDownToTwoSeconds) {
    // The base has 30 seconds, stored as 15. 31 seconds also gives 15 and so isn't later, while 32
    // gives 16 and is. The rows with another day have times that point the other way, so they fail
    // if the time is compared before the date.
    const DosStamp base{PackDosDate(2020, 6, 15), PackDosTime(12, 30, 30)};
    struct {
        DosStamp other;
        bool later;
    } cases[] = {
        {base, false},
        {{PackDosDate(2020, 6, 15), PackDosTime(12, 30, 31)}, false},  // the same two-second unit
        {{PackDosDate(2020, 6, 15), PackDosTime(12, 30, 32)}, true},
        {{PackDosDate(2020, 6, 16), PackDosTime(0, 0, 0)}, true},
        {{PackDosDate(2020, 7, 1), PackDosTime(0, 0, 0)}, true},
        {{PackDosDate(2021, 1, 1), PackDosTime(0, 0, 0)}, true},
        {{PackDosDate(2019, 12, 31), PackDosTime(23, 59, 58)}, false},
        {{PackDosDate(2020, 6, 14), PackDosTime(23, 0, 0)}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StampIsLater(c.other, base), c.later) << c.other.date << " " << c.other.time;
        // The order is strict: when one stamp is later, the swapped call must say no.
        if (c.later) {
            EXPECT_FALSE(StampIsLater(base, c.other));
        }
    }
}

TEST(WibsFileTexts, TreesByTheirPaths) {
    // The comparison goes by whole path parts, ignoring case and a closing backslash, and a tree
    // counts as inside itself. q:\ab begins with the text q:\a but is a neighbour, so a bare
    // prefix test would fail here. These are texts only; nothing has to exist on disk.
    struct {
        const char* dir;
        const char* tree;
        bool inside;
    } cases[] = {
        {"q:\\a", "q:\\a", true},     {"Q:\\A\\B", "q:\\a", true}, {"q:\\a\\b\\c", "q:\\a\\", true},
        {"q:\\ab", "q:\\a", false},   {"q:\\", "q:\\a", false},    {"q:\\b\\a", "q:\\a", false},
        {"r:\\a\\b", "q:\\a", false}, {"q:\\a\\", "q:\\a", true},  {"", "q:\\a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PathIsInsideTree(c.dir, c.tree), c.inside) << c.dir << " in " << c.tree;

    using V = std::vector<std::string>;
    EXPECT_EQ(ParentPaths("q:\\a\\b\\c"), (V{"q:\\a\\b", "q:\\a", "q:\\"}));
    EXPECT_EQ(ParentPaths("q:\\a\\"), (V{"q:\\"}));
    EXPECT_EQ(ParentPaths("q:\\"), V{});
}

TEST_F(FileOps, DeleteAsksAboutReadOnlyHiddenAndSystemFiles) {
    struct {
        DWORD attributes;
        // The first row scripts a No and still expects the file gone, which shows that an
        // unprotected file is deleted without consulting the answer.
        bool answer;
        const char* marked;  // null: no question
        bool gone;
    } cases[] = {
        {0, false, nullptr, true},
        {FILE_ATTRIBUTE_READONLY, false, "is marked as READ ONLY", false},
        {FILE_ATTRIBUTE_READONLY, true, "is marked as READ ONLY", true},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, false, "is marked as a HIDDEN / SYSTEM file.", false},
        {FILE_ATTRIBUTE_HIDDEN, true, "is marked as a HIDDEN file.", true},
        {FILE_ATTRIBUTE_SYSTEM, true, "is marked as a SYSTEM file.", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each row gets a name of its own, because files kept by a No stay in the folder until
        // TearDown.
        const std::string p = make("Del" + std::to_string(n++) + ".TXT", "x", c.attributes);
        ScriptedAsk ask;
        ask.answers = {c.answer};
        EXPECT_EQ(DeleteFile(p.c_str(), ask), c.gone) << p;
        EXPECT_EQ(harness::fileExists(p), !c.gone) << p;
        if (!c.marked) {
            EXPECT_TRUE(ask.log.empty()) << p;
            continue;
        }
        ASSERT_EQ(ask.log.size(), 1u) << p;
        // rfind with position 0 can match only at the start, so this is a prefix test. The log
        // entry is the kind of box, its title and then the text.
        EXPECT_EQ(ask.log[0].rfind("? Hey!: The file << " + wibtest::lowered(p) + " >>\r\n", 0), 0u) << ask.log[0];
        EXPECT_NE(ask.log[0].find(c.marked), std::string::npos) << ask.log[0];
        // The bits have to come off before a protected file can be deleted, but only after a Yes.
        // Clearing them before the question would show here.
        if (!c.gone) {
            EXPECT_EQ(protectedBits(p), c.attributes) << "a kept file keeps its bits";
        }
    }
    // A directory is never deleted here; a missing file is simply not deleted.
    CreateDirectoryA(path("sub").c_str(), nullptr);
    // A directory gets an error box instead of a question, and it stays in place.
    ScriptedAsk ask;
    EXPECT_FALSE(DeleteFile(path("sub").c_str(), ask));
    EXPECT_TRUE(wibtest::isDirectory(path("sub")));
    EXPECT_EQ(ask.log, std::vector<std::string>{
                           "! Internal Error: Can't use BOOL DeleteFile(LPSTR src) to delete a directory!"});
    // A missing file returns false without any box.
    ScriptedAsk quiet;
    EXPECT_FALSE(DeleteFile(path("missing").c_str(), quiet));
    EXPECT_TRUE(quiet.log.empty());
}

TEST_F(FileOps, TargetIsNewerComparesTheStamps) {
    const DosStamp older{PackDosDate(2010, 5, 5), PackDosTime(10, 0, 0)};
    // Two seconds is the smallest difference a DOS stamp can hold, so this is the closest pair
    // that must still count as newer.
    const DosStamp newer{PackDosDate(2010, 5, 5), PackDosTime(10, 0, 2)};
    const std::string source = make("source", "s"), target = make("target", "t");
    struct {
        DosStamp source, target;
        bool newer;
    } cases[] = {{older, older, false}, {older, newer, true}, {newer, older, false}, {newer, newer, false}};
    // Both files are stamped anew in each row, so no row depends on the one before. Equal stamps
    // don't count as newer.
    for (const auto& c : cases) {
        ASSERT_TRUE(TouchFile(source.c_str(), c.source));
        ASSERT_TRUE(TouchFile(target.c_str(), c.target));
        EXPECT_EQ(TargetIsNewer(source.c_str(), target.c_str()), c.newer) << c.source.time << " " << c.target.time;
    }
    // If either file is missing the answer is true, so a caller can't take true as proof that the
    // target exists.
    EXPECT_TRUE(TargetIsNewer(source.c_str(), path("missing").c_str()));
    EXPECT_TRUE(TargetIsNewer(path("missing").c_str(), target.c_str()));
    EXPECT_TRUE(FileExists(source.c_str()));
    // FileExists accepts a directory as well as a file.
    EXPECT_TRUE(FileExists(dir_.c_str()));
    EXPECT_FALSE(FileExists(path("missing").c_str()));
}

TEST_F(FileOps, CopyKeepsTheBytesTheStampAndTheAttributes) {
    // The seconds are even, so the stamp survives the two-second rounding unchanged.
    const DosStamp stamp{PackDosDate(2003, 4, 5), PackDosTime(6, 7, 8)};
    // The sizes cover an empty file, a single byte, both sides of 32 KiB and an odd length just
    // above 3 MiB, so a last piece that is only partly filled gets copied too.
    struct {
        size_t size;
        DWORD attributes;
    } cases[] = {
        {0, 0},
        {32768, 0},
        {32769, FILE_ATTRIBUTE_READONLY},
        {(3u << 20) + 5, FILE_ATTRIBUTE_HIDDEN},
        {1, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "Copy" + std::to_string(n++);
        const std::string source = make(name + ".SRC", Pattern(c.size));
        ASSERT_TRUE(TouchFile(source.c_str(), stamp));
        if (c.attributes) SetFileAttributesA(source.c_str(), c.attributes);
        const std::string target = path(name + ".dst");
        ScriptedAsk ask;
        ASSERT_TRUE(CopyFile(source.c_str(), target.c_str(), ask)) << c.size;
        EXPECT_EQ(readBytes(target), Pattern(c.size)) << c.size;
        const DosStamp got = wibtest::stampOf(target);
        EXPECT_EQ(got.date, stamp.date) << c.size;
        EXPECT_EQ(got.time, stamp.time) << c.size;
        EXPECT_EQ(protectedBits(target), c.attributes) << c.size;
        // The whole log is compared: a copy to a new name reports itself once, asks nothing and
        // shows no error, even when the source is protected.
        EXPECT_EQ(ask.log, std::vector<std::string>{"i Copying " + wibtest::lowered(source) + " to " +
                                                    wibtest::lowered(target)});
    }
}

TEST_F(FileOps, CopyMakesTheTargetsDirectories) {
    const std::string source = make("a.txt", "abc");
    // None of the three directories exists yet; the copy has to make them from the outside in.
    const std::string target = path("one\\two\\three\\a.txt");
    ScriptedAsk ask;
    ASSERT_TRUE(CopyFile(source.c_str(), target.c_str(), ask));
    EXPECT_EQ(readBytes(target), "abc");
    // The copy left its source in place, so the same file can serve for the move, which has to
    // remove it.
    ASSERT_TRUE(MoveFile(source.c_str(), path("four\\five\\a.txt").c_str(), ask));
    EXPECT_EQ(readBytes(path("four\\five\\a.txt")), "abc");
    EXPECT_FALSE(harness::fileExists(source));
}

TEST_F(FileOps, ALargeCopyGoesInPiecesAndReplacesTheTargetOnlyWhenWhole) {
    // 64 MiB is meant to be more than one short step can copy; the checks after the first step
    // need the copy to be still unfinished.
    const size_t size = 64u << 20;
    const std::string source = make("big.src", Pattern(size));
    const std::string target = make("big.dst", "the old target", FILE_ATTRIBUTE_READONLY);
    ScriptedAsk ask;
    FileCopy copy;
    ASSERT_EQ(copy.begin(source.c_str(), target.c_str(), ask), CopyState::Running);
    ASSERT_EQ(copy.step(1, ask), CopyState::Running);
    EXPECT_GT(copy.copied(), 0u);
    EXPECT_LT(copy.copied(), size);
    // The new bytes must go somewhere else until they are complete, so the target can still be
    // read with its old content.
    EXPECT_EQ(readBytes(target), "the old target") << "untouched while the copy runs";
    uint64_t last = copy.copied();
    // The loop watches state() rather than the result of step, and the count may stand still
    // between steps but never go back.
    while (copy.state() == CopyState::Running) {
        copy.step(5, ask);
        EXPECT_GE(copy.copied(), last);
        last = copy.copied();
    }
    EXPECT_EQ(copy.state(), CopyState::Done);
    EXPECT_EQ(copy.copied(), size);
    EXPECT_EQ(readBytes(target), Pattern(size));
    EXPECT_EQ(wibtest::namesIn(dir_), (std::vector<std::string>{"big.dst", "big.src"})) << "no temporary file left";
}

// A copy that fails or is stopped leaves an old target as it was and removes what it wrote.
TEST_F(FileOps, AFailedOrStoppedCopyLeavesTheOldTargetAsItWas) {
    // With 8 MiB the write failure is set at 4 MiB, well after the copy has started, so there is a
    // partial result to remove.
    const size_t size = 8u << 20;
    const std::string source = make("src.bin", Pattern(size));
    const DosStamp oldStamp{PackDosDate(1999, 9, 9), PackDosTime(9, 9, 8)};
    enum class End { WriteFails, Cancelled };
    struct {
        End end;
        bool oldTarget;
    } cases[] = {{End::WriteFails, true}, {End::WriteFails, false}, {End::Cancelled, true}, {End::Cancelled, false}};
    for (const auto& c : cases) {
        const std::string target = path("dst.bin");
        if (c.oldTarget) {
            // The file is made writable again for its old stamp and protected last. With a stamp
            // from 1999, a target that was rewritten or replaced would show even if its bytes were
            // right.
            make("dst.bin", "old bytes, kept", FILE_ATTRIBUTE_READONLY);
            SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
            TouchFile(target.c_str(), oldStamp);
            SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
        }
        ScriptedAsk ask;
        FileCopy copy;
        // The limit is set before begin, yet begin still reports Running: the failure belongs to
        // the step that reaches the limit.
        if (c.end == End::WriteFails) copy.failWritesBeyond(size / 2);
        ASSERT_EQ(copy.begin(source.c_str(), target.c_str(), ask), CopyState::Running);
        if (c.end == End::WriteFails) {
            EXPECT_EQ(copy.step(0, ask), CopyState::Failed);
            EXPECT_EQ(copy.failure(), CopyFailure::Write);
        } else {
            EXPECT_EQ(copy.step(1, ask), CopyState::Running);
            // Stopping a copy is not a failure, so the state returns to Idle instead of Failed.
            copy.cancel();
            EXPECT_EQ(copy.state(), CopyState::Idle);
        }
        const std::string label = (c.end == End::WriteFails ? "write fails, " : "cancelled, ") +
                                  std::string(c.oldTarget ? "old target" : "new target");
        if (c.oldTarget) {
            EXPECT_EQ(readBytes(target), "old bytes, kept") << label;
            EXPECT_EQ(protectedBits(target), FILE_ATTRIBUTE_READONLY) << label;
            EXPECT_EQ(wibtest::stampOf(target).date, oldStamp.date) << label;
            EXPECT_EQ(wibtest::stampOf(target).time, oldStamp.time) << label;
            EXPECT_EQ(wibtest::namesIn(dir_), (std::vector<std::string>{"dst.bin", "src.bin"})) << label;
            // Windows won't delete a read-only file, and the next row needs the folder without
            // dst.bin.
            SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(target.c_str());
        } else {
            // Without an old target nothing may remain at all, neither a partial dst.bin nor a
            // temporary file.
            EXPECT_EQ(wibtest::namesIn(dir_), std::vector<std::string>{"src.bin"}) << label;
        }
        EXPECT_EQ(readBytes(source), Pattern(size)) << label;
    }
}

// The process's own memory read from its start fails as a read, after the open worked.
TEST_F(FileOps, AReadErrorIsToldWithThePlatformsText) {
    // Under Wine, Z: is the root of the Unix file system. Nothing is mapped at address 0 of a
    // process, so opening this file works and the first read fails.
    const std::string source = "Z:\\proc\\self\\mem";
    ScriptedAsk ask;
    FileCopy copy;
    ASSERT_EQ(copy.begin(source.c_str(), path("copy.bin").c_str(), ask), CopyState::Running);
    EXPECT_EQ(copy.step(0, ask), CopyState::Failed);
    EXPECT_EQ(copy.failure(), CopyFailure::Read);
    const std::vector<std::string> boxes = ask.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("! Error!: ", 0), 0u) << boxes[0];
    // The box has to hold a message after its title, and the next check rules out the general
    // fallback text.
    EXPECT_GT(boxes[0].size(), std::string("! Error!: ").size());
    EXPECT_EQ(boxes[0].find("Unknown error"), std::string::npos) << boxes[0];
    EXPECT_FALSE(harness::fileExists(path("copy.bin")));
}

// The same file under another name is never copied or moved onto itself.
TEST_F(FileOps, AFileIsNeverCopiedOrMovedOntoItself) {
    const std::string original = make("self.txt", "precious");
    // A hard link is a second directory entry for the same file. Comparing path texts can't reveal
    // that, nor the alias below; the files themselves have to be compared.
    ASSERT_TRUE(CreateHardLinkA(path("link.txt").c_str(), original.c_str(), nullptr));
    const std::string alias = wibtest::unixAlias(original);
    ASSERT_FALSE(alias.empty());
    const std::string names[] = {original, path("SELF.TXT"), path("link.txt"), alias};
    for (const std::string& other : names) {
        EXPECT_TRUE(SameFile(original.c_str(), other.c_str())) << other;
        ScriptedAsk ask;
        EXPECT_FALSE(CopyFile(original.c_str(), other.c_str(), ask)) << other;
        FileCopy copy;
        // The two names change places here, so the check has to work in both directions.
        EXPECT_EQ(copy.begin(other.c_str(), original.c_str(), ask), CopyState::Failed) << other;
        EXPECT_EQ(copy.failure(), CopyFailure::SameFile) << other;
        // With the overwrite already agreed there is no question to stop the move, so only the
        // check for the same file protects the data.
        EXPECT_FALSE(MoveFile(original.c_str(), other.c_str(), ask, true)) << other;
        EXPECT_TRUE(ask.log.empty()) << other;
        EXPECT_EQ(readBytes(original), "precious") << other;
    }
    // Both entries must survive; a move that merely deleted its source would have removed one.
    EXPECT_EQ(wibtest::namesIn(dir_), (std::vector<std::string>{"link.txt", "self.txt"}));
    // Equal bytes don't make two files the same one.
    make("other.txt", "precious");
    EXPECT_FALSE(SameFile(original.c_str(), path("other.txt").c_str()));
    EXPECT_FALSE(SameFile(original.c_str(), path("missing").c_str()));
}

TEST_F(FileOps, ADirectoryInsideItsTreeIsFoundUnderAnyName) {
    // The last part counts as a file name, so this makes tree\sub\deeper and no x.
    CreateTargetDirectories(path("tree\\sub\\deeper\\x").c_str());
    CreateDirectoryA(path("treetop").c_str(), nullptr);
    const std::string tree = path("tree");
    const std::string alias = wibtest::unixAlias(tree);
    ASSERT_FALSE(alias.empty());
    // A path that doesn't exist yet is placed by the directories above it, which matters for a
    // target still to be created. treetop shares only its first letters with tree, and the parent
    // folder is not inside its child.
    struct {
        std::string dir;
        bool inside;
    } cases[] = {
        {tree, true},
        {path("TREE\\SUB"), true},
        {alias + "\\sub\\deeper", true},
        {alias, true},
        {alias + "\\sub\\not made yet", true},
        {path("treetop"), false},
        {dir_, false},
        {wibtest::unixAlias(dir_), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsInsideTree(c.dir.c_str(), tree.c_str()), c.inside) << c.dir;
}

TEST_F(FileOps, MoveAsksBeforeItReplacesATarget) {
    // Agreeing beforehand skips the question about overwriting but not the one about a protected
    // target. When both are due, overwriting comes first, as in the last row with its two answers.
    struct {
        bool agreed;
        DWORD targetAttributes;
        std::vector<bool> answers;
        std::vector<std::string> questions;  // beginnings
        bool moved;
    } cases[] = {
        {false, 0, {false}, {"? Hey!: File "}, false},
        {false, 0, {true}, {"? Hey!: File "}, true},
        {true, 0, {}, {}, true},
        {true, FILE_ATTRIBUTE_READONLY, {false}, {"? Hey!: The file << "}, false},
        {false, FILE_ATTRIBUTE_READONLY, {true, true}, {"? Hey!: File ", "? Hey!: The file << "}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string label = "case " + std::to_string(n++);
        const std::string source = make("from.txt", "new");
        const std::string target = make("to.txt", "old", c.targetAttributes);
        ScriptedAsk ask;
        ask.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(MoveFile(source.c_str(), target.c_str(), ask, c.agreed), c.moved) << label;
        const std::vector<std::string> boxes = ask.boxes();
        // The loop below indexes both lists, so a different length has to end the test here.
        ASSERT_EQ(boxes.size(), c.questions.size()) << label;
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].rfind(c.questions[i], 0), 0u) << boxes[i];
        if (!boxes.empty() && !c.agreed) {
            EXPECT_EQ(boxes[0], "? Hey!: File " + wibtest::lowered(target) + " exists, overwrite?");
        }
        EXPECT_EQ(readBytes(target), c.moved ? "new" : "old") << label;
        EXPECT_EQ(harness::fileExists(source), !c.moved) << label;
        // A refused move must leave the target's protection as it was, along with both files'
        // contents.
        if (!c.moved) {
            EXPECT_EQ(protectedBits(target), c.targetAttributes) << label;
        }
        // The next row writes both files again, which a read-only target would prevent. After a
        // successful move the source is already gone and its deletion simply fails.
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(target.c_str());
        DeleteFileA(source.c_str());
    }
}

TEST_F(FileOps, PathsThatDoNotFitAreRefusedNeverCut) {
    const std::string source = make("short.txt", "s");
    // The name alone has MAX_PATH characters, so no folder is short enough to make it fit. A path
    // cut to size would create a file under a wrong name, which the listing below would show.
    const std::string longTarget = dir_ + "\\" + std::string(MAX_PATH, 'n');
    ScriptedAsk ask;
    EXPECT_FALSE(CopyFile(source.c_str(), longTarget.c_str(), ask));
    EXPECT_FALSE(MoveFile(source.c_str(), longTarget.c_str(), ask));
    EXPECT_EQ(wibtest::namesIn(dir_), std::vector<std::string>{"short.txt"});
    EXPECT_EQ(readBytes(source), "s");
}

}  // namespace
