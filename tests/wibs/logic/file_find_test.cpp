// File find on real trees in a scratch folder: the stepper alone, the start and
// step rules against a recording view, and a find and a copy taking turns through
// the message loop's work steps, each on its own walk.
#include "file_find.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "disk.h"
#include "file_operation.h"
#include "harness.h"
#include "scripted_ask.h"
#include "wibs_ids.h"

namespace {

using wibtest::lowered;
using Paths = std::vector<std::string>;

// Every step of one search: the matches' paths, and how many files did not match.
struct Found {
    Paths matches;
    int misses = 0;
};

Found FindAll(FileFind& find) {
    Found run;
    // The limit turns a search that never ends into a failed test instead of a hanging one.
    for (int i = 0; i < 10000; ++i) {
        const FindStep s = find.step();
        if (s.outcome == FindOutcome::End) return run;
        if (s.outcome == FindOutcome::NoMatch) {
            ++run.misses;
            continue;
        }
        // This holds below a drive's root only. In the root itself the directory already ends in a
        // backslash, so FindAll does not suit such searches.
        EXPECT_EQ(s.path, s.dir + "\\" + s.name);
        run.matches.push_back(s.path);
    }
    ADD_FAILURE() << "the search does not end";
    return run;
}

class FileFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the name of the running test, so tests do not meet each other's
        // files.
        dir_ = harness::scratchDir(std::string("wibsfind_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        root_ = dir_ + "\\Tree";
        wibtest::writeTree(root_, {{"Readme.TXT", "1"},
                                   {"a.txt", "22"},
                                   {"sub\\b.txt", "3"},
                                   {"sub\\c.doc", "4"},
                                   {"sub\\Deep\\d.txt", "5"},
                                   {"sub\\h.txt", "6"},
                                   {"z.doc", "7"}});
        SetFileAttributesA((root_ + "\\sub\\h.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        // A directory without files must add no step; the counts of seven below would show it.
        CreateDirectoryA((root_ + "\\empty").c_str(), nullptr);
        // The order in which a directory lists its files is up to the file system, so it is
        // recorded here and not assumed. It has to come after the whole tree is written.
        wibtest::filesInWalkOrder(root_, &all_);
    }
    void TearDown() override { harness::removeTree(dir_); }

    // The files of the tree, lower-cased and in walk order, whose names are in `names`.
    Paths expected(const std::vector<std::string>& names) const {
        Paths out;
        // The outer loop runs over the walk, so the result is in walk order however `names` is
        // sorted. The names must be given in lower case.
        for (const std::string& path : all_)
            for (const std::string& name : names)
                if (lowered(path.substr(path.rfind('\\') + 1)) == name) out.push_back(lowered(path));
        return out;
    }

    std::string dir_, root_;
    Paths all_;
};

TEST_F(FileFindTest, EachStepIsOneFileAndMatchesComeInWalkOrder) {
    ASSERT_EQ(all_.size(), 7u) << "hidden and system files are walked too; directories are not handed out";
    std::string upperRoot = root_;
    // The string is changed in place. The search must still report the lower-case paths that
    // expected() builds.
    CharUpperA(upperRoot.data());
    // The pattern is used as typed while the file names are lowered first, so "*.TXT" matches
    // nothing, not even Readme.TXT.
    struct Case {
        const char* name;
        std::string root;
        const char* pattern;
        std::vector<std::string> found;
    } cases[] = {
        {"every .txt, the hidden one too", root_, "*.txt", {"readme.txt", "a.txt", "b.txt", "d.txt", "h.txt"}},
        {"names are compared in lower case", root_, "*.TXT", {}},
        {"one name deep down", root_, "d.txt", {"d.txt"}},
        {"one character", root_, "?.txt", {"a.txt", "b.txt", "d.txt", "h.txt"}},
        {"a set", root_, "[a-c].*", {"a.txt", "b.txt", "c.doc"}},
        {"a trailing backslash is dropped", root_ + "\\", "*.doc", {"c.doc", "z.doc"}},
        {"a sub-directory as the root", root_ + "\\sub", "*", {"b.txt", "c.doc", "d.txt", "h.txt"}},
        {"a root in another case", upperRoot, "z.doc", {"z.doc"}},
        {"nothing matches", root_, "*.exe", {}},
    };
    for (const Case& c : cases) {
        FileFind find;
        // A pattern without any match is still a valid start; only the steps tell that nothing was
        // found.
        ASSERT_TRUE(find.start(c.root.c_str(), c.pattern)) << c.name;
        const Found run = FindAll(find);
        EXPECT_EQ(run.matches, expected(c.found)) << c.name;
        // Under sub lie b.txt, c.doc, Deep\d.txt and h.txt. Every file must cost exactly one step:
        // "*.doc" from the top gives two matches and five misses, seven in all.
        const int walked = c.root == root_ + "\\sub" ? 4 : 7;
        EXPECT_EQ(run.misses + static_cast<int>(run.matches.size()), walked) << c.name;
        EXPECT_EQ(find.step().outcome, FindOutcome::End) << c.name << ": an ended search stays ended";
    }
}

TEST_F(FileFindTest, WhatEndsOrRefusesASearch) {
    FileFind find;
    EXPECT_FALSE(find.start(root_.c_str(), "")) << "an empty pattern starts nothing";
    EXPECT_EQ(find.step().outcome, FindOutcome::End);
    // start() accepts a root without looking for it on disk, so its return value says nothing
    // about whether the directory exists.
    ASSERT_TRUE(find.start((dir_ + "\\missing").c_str(), "*"));
    EXPECT_EQ(find.step().outcome, FindOutcome::End) << "a root that does not exist ends at the first step";

    // A reset ends the walk at a match; a new start begins again from the top.
    ASSERT_TRUE(find.start(root_.c_str(), "*.txt"));
    FindStep s;
    // The loop leaves on an end as well as on a match, which is why the outcome is checked before
    // the path is used.
    do s = find.step();
    while (s.outcome == FindOutcome::NoMatch);
    ASSERT_EQ(s.outcome, FindOutcome::Match);
    const std::string first = s.path;
    find.reset();
    // Files are left in the tree at this point, so the end can only come from the reset.
    EXPECT_EQ(find.step().outcome, FindOutcome::End);
    ASSERT_TRUE(find.start(root_.c_str(), "*.txt"));
    do s = find.step();
    while (s.outcome == FindOutcome::NoMatch);
    // The same first path shows that the second search did not carry on where the first one
    // stopped.
    EXPECT_EQ(s.path, first);
}

TEST_F(FileFindTest, AMatchInADrivesRootNamesTheRootWithItsBackslash) {
    const std::string drive = harness::scratchDrive();
    const std::string name = "wibsfind_root_only.zzq";
    ASSERT_TRUE(harness::writeFile(drive + "\\" + name, "r"));
    // Both spellings of the root, with and without the backslash, must give the same directory and
    // path.
    for (const std::string& root : {drive + "\\", drive}) {
        FileFind find;
        ASSERT_TRUE(find.start(root.c_str(), name.c_str()));
        FindStep s;
        do s = find.step();
        while (s.outcome == FindOutcome::NoMatch);
        ASSERT_EQ(s.outcome, FindOutcome::Match) << root;
        EXPECT_EQ(s.dir, lowered(drive) + "\\") << "\"q:\" alone would be the drive's current directory";
        EXPECT_EQ(s.name, name);
        EXPECT_EQ(s.path, lowered(drive) + "\\" + name);
    }
    // The file lies in the drive's root and not in the test's folder, so TearDown does not reach
    // it.
    DeleteFileA((drive + "\\" + name).c_str());
}

TEST(FindRoot, ATypedRootIsTakenFromTheWibsDirectory) {
    struct Case {
        const char* typed;
        const char* wibDir;
        const char* root;
    } cases[] = {
        {"Q:\\TREE\\", "C:\\WORK\\", "Q:\\TREE\\"},
        {"q:\\", "C:\\", "q:\\"},
        {"\\\\server\\share", "C:\\WORK\\", "\\\\server\\share"},
        {"sub\\deeper", "C:\\WORK\\", "C:\\WORK\\sub\\deeper"},
        {"..\\other", "C:\\WORK\\", "C:\\WORK\\..\\other"},
        {"\\top", "D:\\WORK\\", "D:\\top"},
        {"c:sub", "C:\\WORK\\", "C:\\WORK\\sub"},
        {"q:sub", "C:\\WORK\\", "q:\\sub"},
        {"c:", "C:\\WORK\\", "C:\\WORK\\"},
        {"", "C:\\WORK\\", "C:\\WORK\\"},
    };
    // A full path or a share is kept as typed. "\top" takes just the drive from the Wibs
    // directory. A drive without a backslash means the Wibs directory if the drive is the same in
    // either case, otherwise that drive's root. ".." is left in the text and not resolved.
    for (const Case& c : cases) EXPECT_EQ(FindRootFrom(c.typed, c.wibDir), c.root) << c.typed;
}

// What the start and the steps showed, one line each.
class RecordingFindView : public FindView {
public:
    std::vector<std::string> log;
    Paths found;  // the paths shown, in order
    void enableButtons(bool find, bool next, bool setDir) override {
        // The three places are fixed and a dash stands for a disabled button: "F-D" has Find and
        // the directory button enabled and Next disabled.
        log.push_back(std::string("buttons ") + (find ? "F" : "-") + (next ? "N" : "-") + (setDir ? "D" : "-"));
    }
    void focusSpec() override { log.push_back("focus spec"); }
    void showFound(const char* path) override {
        // An empty path clears the field. It is logged as "found " with nothing after it but kept
        // out of `found`, which so holds the matches alone.
        log.push_back(std::string("found ") + path);
        if (*path) found.push_back(path);
    }
    void endBeep() override { log.push_back("hand beep"); }
    void matchBeep() override { log.push_back("exclamation beep"); }
    void showMatch(const char* dir, const char* name) override {
        log.push_back(std::string("go ") + dir + " select " + name);
    }
};

TEST_F(FileFindTest, StartAndStepsShowTheButtonsFoundFieldAndBeeps) {
    FileFind find;
    WorkFlags flags;
    RecordingFindView view;
    // A refused start leaves the buttons usable for another try and puts the focus where the
    // pattern is typed.
    EXPECT_FALSE(StartFind(find, flags, root_.c_str(), "", view));
    EXPECT_EQ(view.log, (Paths{"buttons F-D", "focus spec"}));
    EXPECT_FALSE(flags.finding);

    // A tree of a miss, a match and nothing after it.
    const std::string small = dir_ + "\\small";
    wibtest::writeTree(small, {{"sub\\hit.x", "1"}});
    wibtest::writeTree(small, {{"miss.y", "2"}});
    view.log.clear();
    // The root is passed with a trailing backslash, yet the expected lines below have a single one
    // before "sub".
    ASSERT_TRUE(StartFind(find, flags, (small + "\\").c_str(), "*.x", view));
    // A successful start shows nothing by itself; the first step has to be sent by the caller.
    EXPECT_TRUE(view.log.empty());
    std::vector<FindOutcome> outcomes;
    // Three steps cover the two files and the end.
    for (int i = 0; i < 3; ++i) {
        outcomes.push_back(NextFind(find, flags, view));
        EXPECT_EQ(flags.finding, outcomes.back() == FindOutcome::NoMatch) << "only a miss has the loop send the next step";
    }
    // Whether the file or the sub-directory comes first depends on the file system, so the
    // expected log is put together from the order that was seen.
    const bool missFirst = outcomes[0] == FindOutcome::NoMatch;
    ASSERT_EQ(outcomes[missFirst ? 1 : 0], FindOutcome::Match);
    EXPECT_EQ(outcomes[missFirst ? 0 : 1], FindOutcome::NoMatch);
    EXPECT_EQ(outcomes[2], FindOutcome::End);
    // A miss empties the found field and disables all three buttons while the search runs on by
    // itself.
    const Paths miss = {"found ", "buttons ---"};
    const Paths hit = {"exclamation beep", "go " + lowered(small) + "\\sub select hit.x",
                       "found " + lowered(small) + "\\sub\\hit.x", "buttons FND"};
    Paths want = missFirst ? miss : hit;
    // The block that did not come first is added second, so both orders lead to one full
    // comparison.
    want.insert(want.end(), missFirst ? hit.begin() : miss.begin(), missFirst ? hit.end() : miss.end());
    want.insert(want.end(), {"hand beep", "buttons F-D"});
    EXPECT_EQ(view.log, want);
}

// The message loop's part: the work steps, their messages going to the find and the copy.
class Loop : public WorkStepSink {
public:
    // Everything is held by reference, so the flags, the find, the operation, the views and the
    // ask must outlive the loop.
    Loop(WorkFlags& flags, FileFind& find, FileOperation& op, FindView& findView, OperationView& opView, FileAsk& ask)
        : flags_(flags), find_(find), op_(op), findView_(findView), opView_(opView), ask_(ask) {}
    void send(StepTarget target, unsigned message) override {
        // Messages for other targets concern dialogs, which this test does not have.
        if (target != StepTarget::List) return;
        if (message == UM_FIND_NEXT)
            next();
        else
            op_.onStep(message, ask_, opView_);
    }
    // "&Find" and "&Next" send the step themselves.
    void next() { last = NextFind(find_, flags_, findView_); }
    // The last two values say whether copy and move are to be confirmed. Both are off, in line
    // with the settings of the test, so the copy never waits for an answer.
    void step() { RunWorkStep(flags_, StepContext{true, false, false}, *this); }
    // The outcome of the latest find step, read by the test to decide what to send. The initial
    // value neither counts as a match nor ends the run.
    FindOutcome last = FindOutcome::NoMatch;

private:
    WorkFlags& flags_;
    FileFind& find_;
    FileOperation& op_;
    FindView& findView_;
    OperationView& opView_;
    FileAsk& ask_;
};

class SilentOperationView : public OperationView {
public:
    // A count and not a flag, so that an operation reported twice would be noticed.
    int finishedCount = 0;
    void showMode(OpKind) override {}
    void showOverwrite() override {}
    void showSource(const char*) override {}
    void showTarget(const char*) override {}
    void progressStart(uint64_t) override {}
    void progressStep(uint64_t) override {}
    void progressEnd() override {}
    void finished(OpKind, uint64_t, uint64_t) override { ++finishedCount; }
};

TEST_F(FileFindTest, AFindAndACopyTakeTurnsEachOnItsOwnWalk) {
    // The copy: a tree of its own, into another folder.
    const std::string src = dir_ + "\\src\\", dst = dir_ + "\\dst\\";
    // The target folder is made here; the source folder comes into being with its tree.
    CreateDirectoryA(dst.c_str(), nullptr);
    wibtest::writeTree(src, {{"t\\1.dat", "one"}, {"t\\s\\2.dat", "two"}, {"t\\s\\3.dat", "three"}, {"t\\4.dat", "4"}});
    WibsSettings settings;
    settings.confirmCopy = settings.confirmOverwrite = settings.confirmOverNew = 0;
    // Both jobs share these flags, and RunWorkStep picks the job for each turn from them. The
    // walks themselves stay separate, inside `find` and `op`.
    WorkFlags flags;
    FileFind find;
    FileOperation op(flags, settings);
    RecordingFindView findView;
    SilentOperationView opView;
    wibtest::ScriptedAsk ask;
    Loop loop(flags, find, op, findView, opView, ask);
    ASSERT_TRUE(op.start(OpKind::Copy, {OpItem{"t", true, 0}}, src.c_str(), dst.c_str(), ask, opView));
    // The copy is already pending when the find starts, so from here on both want the loop's
    // steps.
    ASSERT_TRUE(StartFind(find, flags, root_.c_str(), "*.txt", findView));
    loop.next();

    // At every match the copy takes a step before "&Next"; while the find steps, the copy waits.
    int copySteps = 0, matches = 0;
    // The loop goes on after the last match until the copy is done too; the limit of 1000 stops a
    // run in which one of them starves.
    for (int i = 0; i < 1000 && (loop.last != FindOutcome::End || flags.copying); ++i) {
        if (loop.last == FindOutcome::Match) {
            ++matches;
            if (flags.copying) {
                // A match has cleared `finding`, so this step goes to the copy.
                loop.step();
                ++copySteps;
            }
            loop.next();
            continue;
        }
        // After a miss this step continues the find; after its end it carries the copy to its
        // finish.
        loop.step();
    }
    EXPECT_EQ(matches, 5);
    // The exact number depends on when the copy finishes. With five matches at most five steps can
    // fall between them.
    EXPECT_GE(copySteps, 3) << "the copy went on between the matches";
    // The copy walks a tree of its own meanwhile. A walk shared by both would lose matches here or
    // bring in paths from the other tree.
    EXPECT_EQ(findView.found, expected({"readme.txt", "a.txt", "b.txt", "d.txt", "h.txt"}));
    EXPECT_FALSE(flags.pending());
    EXPECT_EQ(opView.finishedCount, 1);
    EXPECT_EQ(wibtest::readBytes(dst + "t\\1.dat"), "one");
    EXPECT_EQ(wibtest::readBytes(dst + "t\\s\\2.dat"), "two");
    EXPECT_EQ(wibtest::readBytes(dst + "t\\s\\3.dat"), "three");
    EXPECT_EQ(wibtest::readBytes(dst + "t\\4.dat"), "4");
    EXPECT_TRUE(ask.boxes().empty());
}

}  // namespace
