// The tree walk and the tree removal on real directory trees in a scratch folder.
#include "tree_walk.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "disk.h"
#include "harness.h"

namespace {

using Paths = std::vector<std::string>;

// Each test works below its own `dir_`; walkAll holds the calling pattern of a walk, which the
// tests with other needs spell out themselves.
class TreeWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = harness::scratchDir(std::string("wibswalk_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { harness::removeTree(dir_); }

    // Every path one walk hands out, in order.
    static Paths walkAll(TreeWalk& walk, const std::string& root) {
        Paths paths;
        // The first call passes true to start the walk, later ones pass false to go on, and null
        // ends it. Each path is copied into a string before the next call is made.
        for (const char* p = walk.NextTreeFile(root.c_str(), true); p; p = walk.NextTreeFile(root.c_str(), false))
            paths.push_back(p);
        return paths;
    }

    std::string dir_;
};

// Search order is up to the file system, so the expected list is built from a real search. If that
// yields a, c, sub, the walk must yield a, c, sub\b: the directory's file stands where the
// directory was met.
TEST_F(TreeWalkTest, TheWalkEntersEachSubDirectoryWhereTheSearchMeetsIt) {
    const std::string root = dir_ + "\\t";
    wibtest::writeTree(root, {{"a", "1"}, {"sub\\b", "22"}, {"c", "333"}});
    Paths expected;
    // The directory search's own order, which the walk follows.
    for (const std::string& name : wibtest::searchOrder(root))
        expected.push_back(root + (name == "sub" ? "\\sub\\b" : "\\" + name));
    TreeWalk walk;
    EXPECT_EQ(walkAll(walk, root), expected);
    EXPECT_FALSE(walk.active());
    EXPECT_EQ(walk.NextTreeFile(root.c_str(), false), nullptr) << "an ended walk stays ended";

    // A plain directory name gives paths relative to the current directory.
    char before[MAX_PATH];
    // The current directory belongs to the whole process, so it is saved here and put back below.
    // Windows also refuses to remove a directory that is some process's current one, which would
    // hinder TearDown.
    GetCurrentDirectoryA(sizeof before, before);
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.c_str()));
    Paths relative;
    // Cuts `dir_` and the backslash after it, so that only "t\a" remains of the full path.
    for (const std::string& p : expected) relative.push_back(p.substr(dir_.size() + 1));
    EXPECT_EQ(walkAll(walk, "t"), relative);
    SetCurrentDirectoryA(before);
}

TEST_F(TreeWalkTest, EveryFileOnceHiddenAndSystemOnesTooWithItsSize) {
    const std::string root = dir_ + "\\tree";
    wibtest::writeTree(root, {{"top.txt", "1"},
                              {"d1\\x.bin", "12"},
                              {"d1\\d2\\d3\\deep.txt", "123"},
                              {"d1\\d2\\y", "1234"},
                              {"d4\\h.sys", "12345"},
                              {".dotted", "123456"}});
    // The two empty directories must add no path to the result.
    CreateDirectoryA((root + "\\empty").c_str(), nullptr);
    CreateDirectoryA((root + "\\d4\\empty too").c_str(), nullptr);
    SetFileAttributesA((root + "\\d4\\h.sys").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    TreeWalk walk;
    Paths got;
    uint64_t bytes = 0;
    for (const char* p = walk.NextTreeFile(root.c_str(), true); p; p = walk.NextTreeFile(root.c_str(), false)) {
        got.push_back(p);
        // size() belongs to the file just handed out, so it is read before the next call. The
        // contents are 1 to 6 bytes long, which makes 21 in total.
        bytes += walk.size();
    }
    // The walk's order does not matter here, so the result is sorted to meet a fixed list; '.'
    // sorts before the letters.
    std::sort(got.begin(), got.end());
    Paths expected = {root + "\\.dotted",   root + "\\d1\\d2\\d3\\deep.txt",
                      root + "\\d1\\d2\\y", root + "\\d1\\x.bin",
                      root + "\\d4\\h.sys", root + "\\top.txt"};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(bytes, 21u);
    EXPECT_EQ(walk.refused(), 0);
    SetFileAttributesA((root + "\\d4\\h.sys").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The position lives in the TreeWalk object, so several walks can run at the same time, even over
// the same tree as `b` and `c` do.
TEST_F(TreeWalkTest, EachWalkKeepsItsOwnPlace) {
    const std::string one = dir_ + "\\one", two = dir_ + "\\two";
    wibtest::writeTree(one, {{"a", ""}, {"s\\b", ""}, {"c", ""}});
    wibtest::writeTree(two, {{"x", ""}, {"y\\z", ""}});
    TreeWalk reference;
    // One object serves for both trees: a walk that has ended can be started again on another
    // root.
    const Paths allOne = walkAll(reference, one), allTwo = walkAll(reference, two);
    ASSERT_EQ(allOne.size(), 3u);
    ASSERT_EQ(allTwo.size(), 2u);

    // Taken in turns, with a third walk started and reset in between.
    TreeWalk a, b, c;
    Paths gotOne, gotTwo;
    const char* p = a.NextTreeFile(one.c_str(), true);
    const char* q = b.NextTreeFile(two.c_str(), true);
    // The trees have three and two files, so one walk ends earlier; its null pointer keeps it from
    // being called again while the other goes on.
    while (p || q) {
        if (p) gotOne.push_back(p);
        if (q) gotTwo.push_back(q);
        c.NextTreeFile(two.c_str(), true);
        // A third argument of -1 gives up the walk. `c` is started and dropped in each round to
        // show that this leaves the places of `a` and `b` alone.
        c.NextTreeFile(two.c_str(), false, -1);
        if (p) p = a.NextTreeFile(one.c_str(), false);
        if (q) q = b.NextTreeFile(two.c_str(), false);
    }
    EXPECT_EQ(gotOne, allOne);
    EXPECT_EQ(gotTwo, allTwo);
    EXPECT_FALSE(c.active());

    // A reset ends the walk at once.
    ASSERT_NE(a.NextTreeFile(one.c_str(), true), nullptr);
    EXPECT_TRUE(a.active());
    EXPECT_EQ(a.NextTreeFile(one.c_str(), false, -1), nullptr);
    EXPECT_FALSE(a.active());
    // After a reset a call with false returns null; it does not start the walk anew.
    EXPECT_EQ(a.NextTreeFile(one.c_str(), false), nullptr);
    EXPECT_EQ(b.NextTreeFile(one.c_str(), false, -1), nullptr) << "resetting no walk is harmless";
}

// The very first call already returns null and leaves the walk inactive, so the caller has nothing
// to reset.
TEST_F(TreeWalkTest, AMissingRootHasNoFiles) {
    TreeWalk walk;
    EXPECT_EQ(walk.NextTreeFile((dir_ + "\\nothing").c_str(), true), nullptr);
    EXPECT_FALSE(walk.active());
}

TEST_F(TreeWalkTest, PathsThatDoNotFitAreLeftOutAndCounted) {
    const std::string root = dir_ + "\\long";
    wibtest::writeTree(root, {{"a", "1"}, {"b", "2"}});
    // MAX_PATH counts the terminator. With a root of 40 characters the name gets 219, and 40 + 1 +
    // 219 = 260 characters need 261 bytes.
    const std::string name(MAX_PATH - root.size() - 1, 'n');  // root + "\" + name is one too many
    const std::string wide = "\\\\?\\" + root + "\\" + name;
    HANDLE f = CreateFileW(std::wstring(wide.begin(), wide.end()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(f);
    TreeWalk walk;
    Paths got = walkAll(walk, root);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Paths{root + "\\a", root + "\\b"}));
    EXPECT_EQ(walk.refused(), 1);
    // The reported path is shortened to fit below MAX_PATH, so just its start can be compared.
    EXPECT_EQ(walk.firstRefused().rfind(root + "\\nnn", 0), 0u) << walk.firstRefused();
    EXPECT_LT(walk.firstRefused().size(), size_t{MAX_PATH});
    // Removed through the same prefixed path that created it, before TearDown clears the rest.
    DeleteFileW(std::wstring(wide.begin(), wide.end()).c_str());
}

// RemoveTree takes away directories that are or become empty and leaves files alone. The kept file
// therefore holds y, x and the root in place, while z, inner and the whole chain under w go.
TEST_F(TreeWalkTest, RemoveTreeKeepsTheChainOfAKeptFile) {
    const std::string root = dir_ + "\\t";
    wibtest::writeTree(root, {{"x\\y\\kept.txt", "k"}});
    // Parents stand before their children in this list, because CreateDirectoryA does not make
    // missing parents.
    for (const char* d : {"x\\z", "x\\y\\inner", "w", "w\\v", "w\\v\\u"})
        CreateDirectoryA((root + "\\" + d).c_str(), nullptr);
    RemoveTree(root.c_str());
    EXPECT_EQ(wibtest::namesIn(root), Paths{"x"});
    EXPECT_EQ(wibtest::namesIn(root + "\\x"), Paths{"y"});
    EXPECT_EQ(wibtest::namesIn(root + "\\x\\y"), Paths{"kept.txt"});
    EXPECT_EQ(wibtest::readBytes(root + "\\x\\y\\kept.txt"), "k");

    // With the file gone nothing holds the chain any more, so the second run must remove the root
    // as well.
    DeleteFileA((root + "\\x\\y\\kept.txt").c_str());
    RemoveTree(root.c_str());
    EXPECT_FALSE(harness::fileExists(root));
    RemoveTree((dir_ + "\\not there").c_str());  // nothing to do, nothing breaks
    // Removing a path that does not exist must not reach up to its parent.
    EXPECT_TRUE(wibtest::isDirectory(dir_));
}

}  // namespace
