// Copy, move and delete driven by the message loop's work steps on real files in
// a scratch folder: the Confirm dialog's answers and the questions come from scripts.
#include "file_operation.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "disk.h"
#include "harness.h"
#include "scripted_ask.h"
#include "wibs_ids.h"

namespace {

using wibtest::lowered;
using wibtest::namesIn;
using wibtest::readBytes;
using Names = std::vector<std::string>;
using A = ConfirmAnswer;

// What the operation showed, as lines.
class RecordingView : public OperationView {
public:
    std::vector<std::string> log;
    std::vector<std::string> reports;  // one per finished operation
    // Steps are added up and compared with the announced total, so the display must be fed exactly
    // as much as it was promised.
    uint64_t progress = 0, progressSteps = 0;

    void showMode(OpKind kind) override { log.push_back(std::string("mode ") + Name(kind)); }
    void showOverwrite() override { log.push_back("overwrite"); }
    void showSource(const char* path) override { log.push_back(std::string("source ") + path); }
    void showTarget(const char* path) override { log.push_back(std::string("target ") + path); }
    void progressStart(uint64_t steps) override {
        // Each start begins a new count; with several files the values belong to the latest one.
        progressSteps = steps;
        progress = 0;
    }
    void progressStep(uint64_t steps) override { progress += steps; }
    void progressEnd() override {
        log.push_back("progress " + std::to_string(progress) + "/" + std::to_string(progressSteps));
    }
    // Only a copy's report includes the byte count, so the expected texts for move and delete are
    // the bare word. The last argument is not recorded.
    void finished(OpKind kind, uint64_t bytes, uint64_t) override {
        std::string report = Name(kind);
        if (kind == OpKind::Copy) report.append(" ").append(std::to_string(bytes));
        reports.push_back(report);
    }
    static const char* Name(OpKind k) { return k == OpKind::Copy ? "copy" : k == OpKind::Move ? "move" : "delete"; }
    int count(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a test for the prefix.
        for (const std::string& line : log) n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

class FileOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = harness::scratchDir(std::string("wibsop_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        src_ = dir_ + "\\src\\";
        dst_ = dir_ + "\\dst\\";
        CreateDirectoryA(src_.c_str(), nullptr);
        CreateDirectoryA(dst_.c_str(), nullptr);
        // Every question is off at first. A test turns on just the one it is about, so an
        // unexpected question shows up as a missing answer.
        settings_.confirmCopy = settings_.confirmMove = settings_.confirmDelete = 0;
        settings_.confirmOverwrite = settings_.confirmOverNew = settings_.confirmDelDir = 0;
    }
    void TearDown() override { harness::removeTree(dir_); }

    // One turn of the loop's work step, its messages going to the operation and the view.
    int step(const StepContext& context) {
        // As a local class of a member function it may use the fixture's protected members.
        class Sink : public WorkStepSink {
        public:
            explicit Sink(FileOperationTest& t) : t_(t) {}
            void send(StepTarget target, unsigned message) override {
                // What is addressed to the list drives the operation. The other messages set the
                // mode of the dialog and are only logged, in the same words that showMode uses.
                if (target == StepTarget::List)
                    t_.op_.onStep(message, t_.ask_, t_.view_);
                else
                    t_.view_.log.push_back(message == UM_CONFIRM_COPY ? "mode copy" : "mode move");
            }

        private:
            FileOperationTest& t_;
        } sink(*this);
        // The number of the rule that was applied tells run() whether the operation worked or is
        // waiting.
        return RunWorkStep(flags_, context, sink);
    }
    // This is built anew for every turn, so a confirm setting that changes while the operation
    // runs counts from the next step on.
    StepContext context() const { return {false, settings_.confirmCopy != 0, settings_.confirmMove != 0}; }

    // The loop's work steps until the operation ends; where it waits for the user, the next scripted answer.
    void run() {
        // The limit keeps an operation that never finishes from hanging the test; the check after
        // the loop then reports it.
        for (int i = 0; i < 100000 && op_.running(); ++i) {
            const int rule = step(context());
            // Rules 2 and 7 are the ones that wait for the user. After any other the loop simply
            // takes its next turn.
            if (rule != 2 && rule != 7) continue;
            if (answers_.empty()) {
                ADD_FAILURE() << "the operation waits for an answer that is not scripted";
                // Stop ends the operation, so a missing answer fails once and not on every
                // remaining turn.
                op_.answer(A::Stop, ask_, view_);
                continue;
            }
            const ConfirmAnswer a = answers_.front();
            answers_.pop_front();
            op_.answer(a, ask_, view_);
        }
        EXPECT_FALSE(op_.running());
        EXPECT_FALSE(flags_.pending()) << "every flag is cleared at the end";
    }

    bool start(OpKind kind, std::vector<OpItem> items) {
        // Both directories end in a backslash, because names are appended to them directly.
        return op_.start(kind, std::move(items), src_.c_str(), dst_.c_str(), ask_, view_);
    }

    std::string dir_, src_, dst_;
    WorkFlags flags_;
    WibsSettings settings_;
    // The flags and settings must be declared before the operation, since members are initialized
    // in the order of their declaration.
    FileOperation op_{flags_, settings_};
    wibtest::ScriptedAsk ask_;
    RecordingView view_;
    // Answers for the Confirm dialog, used from the front. The yes or no of message boxes is
    // scripted separately in ask_.answers.
    std::deque<ConfirmAnswer> answers_;
};

// The size is what the list would show and is not read from the disk. Reports are built from it,
// so it has to match the content written.
OpItem File(const std::string& name, uint64_t size) { return OpItem{name, false, size}; }
OpItem Dir(const std::string& name) { return OpItem{name, true, 0}; }

TEST_F(FileOperationTest, ACopyOfFilesAndATreeLeavesTheSourcesAndSkipsEmptyDirectories) {
    wibtest::writeTree(src_, {{"a.txt", "aa"}, {"tree\\b.txt", "bbb"}, {"tree\\sub\\c.txt", "cccc"}});
    // The empty directory is there to be left out: a copy makes directories only on the way to a
    // file.
    CreateDirectoryA((src_ + "tree\\empty").c_str(), nullptr);
    ASSERT_TRUE(start(OpKind::Copy, {File("a.txt", 2), Dir("tree")}));
    EXPECT_TRUE(flags_.copying);
    run();
    EXPECT_EQ(readBytes(dst_ + "a.txt"), "aa");
    EXPECT_EQ(readBytes(dst_ + "tree\\b.txt"), "bbb");
    EXPECT_EQ(readBytes(dst_ + "tree\\sub\\c.txt"), "cccc");
    EXPECT_EQ(namesIn(dst_ + "tree"), (Names{"b.txt", "sub"})) << "no empty directory is made";
    EXPECT_EQ(readBytes(src_ + "tree\\sub\\c.txt"), "cccc");
    // 2 + 3 + 4 bytes. The directory was given with size 0, so its files are counted as the walk
    // finds them.
    EXPECT_EQ(view_.reports, Names{"copy 9"});
    EXPECT_EQ(view_.log.front(), "mode copy");
    EXPECT_EQ(view_.count("source "), 3);
    // Every file has its own progress, and such a small one is done in a single step.
    EXPECT_EQ(view_.count("progress 1/1"), 3);
    EXPECT_TRUE(ask_.boxes().empty());
}

TEST_F(FileOperationTest, ConfirmAnswersYesNoAndYesToAllHoldForOneOperation) {
    wibtest::writeTree(src_, {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}});
    settings_.confirmCopy = 1;
    const std::vector<OpItem> items = {File("1", 1), File("2", 1), File("3", 1), File("4", 1)};
    // File 1 is copied, 2 is skipped, and 3 is copied with the answer that also covers 4. A
    // question for 4 would find no scripted answer and fail.
    answers_ = {A::Yes, A::No, A::YesToAll};
    ASSERT_TRUE(start(OpKind::Copy, items));
    // The wait begins within start() itself, before the loop has taken a step.
    EXPECT_TRUE(flags_.awaitingAnswer);
    run();
    EXPECT_EQ(namesIn(dst_), (Names{"1", "3", "4"}));
    EXPECT_EQ(view_.reports, Names{"copy 4"}) << "a skipped file still counts";
    EXPECT_EQ(settings_.confirmCopy, 1) << "Yes to all ends with its operation";

    // The next copy asks again.
    harness::removeTree(dst_);
    // The target is emptied so that the second copy meets no existing file.
    CreateDirectoryA(dst_.c_str(), nullptr);
    answers_ = {A::Yes, A::Yes, A::Yes, A::Yes};
    ASSERT_TRUE(start(OpKind::Copy, items));
    run();
    EXPECT_EQ(namesIn(dst_), (Names{"1", "2", "3", "4"}));
    // All four answers were used, so the earlier Yes to all had no effect on this operation.
    EXPECT_TRUE(answers_.empty());
}

TEST_F(FileOperationTest, TheOverwriteQuestion) {
    const DosStamp older{PackDosDate(2001, 1, 1), PackDosTime(1, 0, 0)};
    const DosStamp newer{PackDosDate(2002, 1, 1), PackDosTime(1, 0, 0)};
    struct Case {
        const char* name;
        int confirmOverwrite, confirmOverNew;
        // An empty stamp stands for the source's own time, which gives the case where both files
        // are equally old.
        DosStamp targetStamp;
        std::vector<ConfirmAnswer> answers;
        bool asked, replaced;
    } cases[] = {
        {"yes replaces", 1, 0, older, {A::Yes}, true, true},
        {"no keeps", 1, 0, older, {A::No}, true, false},
        {"yes to all replaces", 1, 0, newer, {A::YesToAll}, true, true},
        {"no question, no confirm", 0, 0, newer, {}, false, true},
        {"an older target goes without a question", 0, 1, older, {}, false, true},
        {"as old as the source, too", 0, 1, DosStamp{}, {}, false, true},
        {"a newer one asks", 0, 1, newer, {A::No}, true, false},
    };
    for (const Case& c : cases) {
        // The source's date in June 2001 lies between `older` and `newer`, so one source serves
        // all cases.
        const DosStamp sourceStamp{PackDosDate(2001, 6, 6), PackDosTime(1, 0, 0)};
        harness::writeFile(src_ + "f.txt", "new");
        // The time is set after the content is written, as writing would change it again.
        TouchFile((src_ + "f.txt").c_str(), sourceStamp);
        harness::writeFile(dst_ + "f.txt", "old");
        TouchFile((dst_ + "f.txt").c_str(), c.targetStamp.date ? c.targetStamp : sourceStamp);
        // A second file without a counterpart shows that the operation continues after either
        // answer.
        harness::writeFile(src_ + "g.txt", "next");
        settings_.confirmOverwrite = c.confirmOverwrite;
        settings_.confirmOverNew = c.confirmOverNew;
        view_.log.clear();
        answers_.assign(c.answers.begin(), c.answers.end());
        ASSERT_TRUE(start(OpKind::Copy, {File("f.txt", 3), File("g.txt", 4)})) << c.name;
        run();
        EXPECT_EQ(readBytes(dst_ + "f.txt"), c.replaced ? "new" : "old") << c.name;
        EXPECT_EQ(readBytes(dst_ + "g.txt"), "next") << c.name << ": the next pair goes on";
        // Only the file f.txt can raise the question, so one is the highest count to expect.
        EXPECT_EQ(view_.count("overwrite"), c.asked ? 1 : 0) << c.name;
        // After the question the dialog goes back to its copy mode.
        EXPECT_EQ(view_.count("mode copy"), c.asked ? 2 : 1) << c.name;
        // Yes to all may silence the question during the operation, but the user's setting must be
        // the same afterwards.
        EXPECT_EQ(settings_.confirmOverwrite, c.confirmOverwrite) << c.name;
        EXPECT_EQ(settings_.confirmOverNew, c.confirmOverNew) << c.name;
        EXPECT_EQ(namesIn(dst_), (Names{"f.txt", "g.txt"})) << c.name << ": no temporary file is left";
        // Otherwise g.txt would already exist in the next case and could raise a question of its
        // own.
        DeleteFileA((dst_ + "g.txt").c_str());
    }
}

TEST_F(FileOperationTest, StopEndsTheOperationWithTheReportOfWhatWasCounted) {
    wibtest::writeTree(src_, {{"1", "1"}, {"22", "22"}, {"333", "333"}});
    settings_.confirmCopy = 1;
    answers_ = {A::Yes, A::Stop};
    ASSERT_TRUE(start(OpKind::Copy, {File("1", 1), File("22", 2), File("333", 3)}));
    run();
    EXPECT_EQ(namesIn(dst_), Names{"1"});
    // 1 + 2 bytes: the file at which Stop was answered is counted, the one after it is not.
    EXPECT_EQ(view_.reports, Names{"copy 3"});
    EXPECT_EQ(settings_.confirmCopy, 1);
}

TEST_F(FileOperationTest, StopDuringALargeFileRemovesItsPartAndKeepsTheOldTarget) {
    // 64 MiB, large enough to be still under way after three steps with the smallest budget.
    const size_t size = 64u << 20;
    harness::writeFile(src_ + "big", std::string(size, 'n'));
    harness::writeFile(dst_ + "big", "old");
    harness::writeFile(src_ + "later", "l");
    // The budget limits how much one step copies. A small one returns control to the loop often,
    // which is what lets Stop arrive in the middle of a file.
    op_.setStepBudget(1);
    ASSERT_TRUE(start(OpKind::Copy, {File("big", size), File("later", 1)}));
    // A few steps of the loop: the copy runs and the loop keeps going without waiting.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(context()), 4);
    // The checks down to the progress make sure that the file is really half done. Otherwise the
    // Stop below would prove nothing.
    EXPECT_TRUE(op_.copier().state() == CopyState::Running);
    EXPECT_GT(op_.copier().copied(), 0u);
    EXPECT_LT(op_.copier().copied(), size);
    EXPECT_GT(view_.progress, 0u);
    EXPECT_LT(view_.progress, view_.progressSteps);
    // Stop comes while no question is open and takes effect at once, without another step.
    op_.answer(A::Stop, ask_, view_);
    EXPECT_FALSE(op_.running());
    // The old target survives because it is replaced only once the new copy is complete.
    EXPECT_EQ(readBytes(dst_ + "big"), "old");
    EXPECT_EQ(namesIn(dst_), Names{"big"}) << "the part copied so far is gone";
    // The report has the full size of the file, since a file is counted as a whole and not by the
    // bytes written.
    EXPECT_EQ(view_.reports, Names{"copy " + std::to_string(size)});
}

TEST_F(FileOperationTest, ATreeMoveLeavesNoEmptySourceDirectoriesButKeepsAKeptFilesChain) {
    wibtest::writeTree(src_, {{"t\\a", "a"}, {"t\\s1\\b", "b"}, {"t\\s1\\s2\\c", "c"}, {"t\\s3\\d", "d"}, {"x", "x"}});
    // An empty directory has no file whose move could take it along, so its removal has to be
    // checked separately.
    CreateDirectoryA((src_ + "t\\empty").c_str(), nullptr);
    ASSERT_TRUE(start(OpKind::Move, {Dir("t"), File("x", 1)}));
    run();
    // Nothing may remain: neither the emptied directories of "t" nor the one that was empty from
    // the start.
    EXPECT_EQ(namesIn(src_), Names{});
    EXPECT_EQ(readBytes(dst_ + "t\\s1\\s2\\c"), "c");
    EXPECT_EQ(readBytes(dst_ + "x"), "x");
    EXPECT_EQ(view_.reports, Names{"move"});

    // With the question on, a No keeps that file and the directories above it.
    wibtest::writeTree(src_, {{"u\\a", "a"}, {"u\\s1\\keep", "k"}, {"u\\s2\\c", "c"}});
    // The setting is turned on only now, because the first move was meant to run without
    // questions.
    settings_.confirmMove = 1;
    ASSERT_TRUE(start(OpKind::Move, {Dir("u")}));
    // Answer by the file shown: No for "keep", Yes for the others.
    while (op_.running()) {
        // Rule 7 is the wait for a Confirm answer here; every other turn just lets the operation
        // go on.
        if (step(context()) != 7) continue;
        // When the operation waits, the latest line shows a path of the file in question. Going by
        // it keeps the test independent of the walk order.
        const std::string& shown = view_.log.back();
        // The five last characters are compared, backslash included, so a longer name that merely
        // ends in "keep" would not match.
        const bool keep = shown.size() > 5 && shown.compare(shown.size() - 5, 5, "\\keep") == 0;
        op_.answer(keep ? A::No : A::Yes, ask_, view_);
    }
    EXPECT_EQ(namesIn(src_), Names{"u"});
    // "s2" and the file "a" are gone, while "s1" stays because it still holds the declined file.
    EXPECT_EQ(namesIn(src_ + "u"), Names{"s1"});
    EXPECT_EQ(namesIn(src_ + "u\\s1"), Names{"keep"});
    EXPECT_EQ(readBytes(dst_ + "u\\s2\\c"), "c");
    EXPECT_FALSE(harness::fileExists(dst_ + "u\\s1\\keep"));
}

TEST_F(FileOperationTest, DeleteAsksOncePerDirectoryAndNoSkipsAllOfIt) {
    wibtest::writeTree(src_, {{"d1\\a", "a"}, {"d1\\s\\b", "b"}, {"d2\\c", "c"}, {"f", "f"}, {"ro", "r"}});
    // A read-only file raises a question of its own, although confirmDelete is off.
    SetFileAttributesA((src_ + "ro").c_str(), FILE_ATTRIBUTE_READONLY);
    settings_.confirmDelDir = 1;
    ask_.answers = {true, false, false};  // d1: yes; d2: no; the read-only file: no
    ASSERT_TRUE(start(OpKind::Delete, {Dir("d1"), Dir("d2"), File("f", 1), File("ro", 1)}));
    run();
    EXPECT_EQ(namesIn(src_), (Names{"d2", "ro"}));
    EXPECT_EQ(readBytes(src_ + "d2\\c"), "c");
    const std::vector<std::string> boxes = ask_.boxes();
    // Two directories and the read-only file make three questions. The directory d1 has two files
    // on two levels and is still asked about once.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0],
              "? Confirm Directory Deletion: Deleting the directory [d1] will\r\ndelete ALL files and subdirectories "
              "beneath it!\r\n\r\nAre you sure you want to do this?");
    // The name stands at the same place in both texts, so the second question uses the same
    // wording before it.
    EXPECT_EQ(boxes[1].find("[d2]"), boxes[0].find("[d1]"));
    // Only the start of the text is compared. The rest holds the file's path, which changes with
    // the scratch folder.
    EXPECT_EQ(boxes[2].rfind("? Hey!: The file << ", 0), 0u);
    // Declining leaves the file undeleted, and that is told as an error. Such a notice is found in
    // the log but not among boxes(), so the count above stays at three.
    EXPECT_EQ(ask_.log.back(), "i Error deleting " + lowered(src_) + "ro!");
    EXPECT_EQ(view_.reports, Names{"delete"});
    // Windows does not delete a read-only file, so the attribute is removed before TearDown clears
    // the folder.
    SetFileAttributesA((src_ + "ro").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileOperationTest, DeleteWaitsForEachAnswerAndKeepsWhatWasDeclined) {
    wibtest::writeTree(src_, {{"a", "a"}, {"b", "b"}, {"t\\c", "c"}, {"t\\d", "d"}});
    settings_.confirmDelete = 1;
    // "a" is kept, "b" is deleted, and the answer for the first file in "t" covers the second as
    // well. The order of these two does not matter.
    answers_ = {A::No, A::Yes, A::YesToAll};
    ASSERT_TRUE(start(OpKind::Delete, {File("a", 1), File("b", 1), Dir("t")}));
    run();
    // The directory "t" is gone too once its files have been deleted.
    EXPECT_EQ(namesIn(src_), Names{"a"});
    EXPECT_EQ(settings_.confirmDelete, 1);
    EXPECT_EQ(view_.count("source "), 0) << "a delete shows the target alone";
}

// --- Faults --------------------------------------------------------------------

TEST_F(FileOperationTest, ACopyThatFailsHalfwayLeavesTheOldTargetAndAsksWhetherToGoOn) {
    const std::string bytes(8u << 20, 'x');
    wibtest::writeTree(src_, {{"big", bytes}, {"after", "a"}});
    harness::writeFile(dst_ + "big", "the old one");
    struct {
        bool goOn;
        Names left;
    } cases[] = {{true, {"after", "big"}}, {false, {"big"}}};
    // The same failure is run twice: after a yes the next file is copied, after a no the operation
    // ends.
    for (const auto& c : cases) {
        // A copy left by the first round would make the second look as if it had gone on.
        DeleteFileA((dst_ + "after").c_str());
        ask_.log.clear();
        ask_.answers = {c.goOn};
        // Writes fail after 4194304 of the 8388608 bytes, so a partial file exists when the error
        // comes.
        op_.copier().failWritesBeyond(bytes.size() / 2);
        ASSERT_TRUE(start(OpKind::Copy, {File("big", bytes.size()), File("after", 1)}));
        run();
        EXPECT_EQ(readBytes(dst_ + "big"), "the old one") << c.goOn;
        // The list of names also shows that no partial file is left beside the old target.
        EXPECT_EQ(namesIn(dst_), c.left) << c.goOn;
        ASSERT_EQ(ask_.boxes().size(), 1u);
        EXPECT_EQ(ask_.boxes()[0],
                  "? Copy Error!: Error copying " + lowered(src_) + "big to " + lowered(dst_) + "big\r\n\r\nContinue?");
        // The highest value means no limit, which restores normal writing once the round is over.
        op_.copier().failWritesBeyond(UINT64_MAX);
    }
}

TEST_F(FileOperationTest, AFileIsNeverCopiedOrMovedOntoItselfUnderAnotherName) {
    wibtest::writeTree(src_, {{"self.txt", "mine"}});
    // The alias is a different path to the same directory, so comparing the two texts would not
    // reveal it. The backslash is taken off for the call and put back afterwards.
    const std::string alias = wibtest::unixAlias(src_.substr(0, src_.size() - 1)) + "\\";
    // A bare backslash or a drive's root would mean that no usable alias was made, and the test
    // would then check nothing.
    ASSERT_GT(alias.size(), 3u);
    for (OpKind kind : {OpKind::Copy, OpKind::Move}) {
        ask_.log.clear();
        // The name is given in another case as well. The start succeeds because the check is made
        // for each file when its turn comes, not beforehand.
        ASSERT_TRUE(op_.start(kind, {File("SELF.TXT", 4)}, src_.c_str(), alias.c_str(), ask_, view_));
        run();
        // This matters most for the move: removing the source after a copy onto itself would
        // destroy the only file.
        EXPECT_EQ(readBytes(src_ + "self.txt"), "mine");
        EXPECT_EQ(namesIn(src_), Names{"self.txt"});
        ASSERT_EQ(ask_.boxes().size(), 1u);
        EXPECT_NE(ask_.boxes()[0].find("are the same file"), std::string::npos) << ask_.boxes()[0];
    }
}

TEST_F(FileOperationTest, ADirectoryIsNeverCopiedIntoItsOwnTree) {
    wibtest::writeTree(src_, {{"t\\a", "a"}, {"t\\sub\\b", "b"}, {"f", "f"}});
    const std::string alias = wibtest::unixAlias(src_ + "t\\sub");
    // The targets are a directory inside "t", the same one under another path, and "t" itself,
    // which counts as inside too.
    const std::string into[] = {src_ + "t\\sub\\", alias + "\\", src_ + "t\\"};
    for (const std::string& target : into)
        for (OpKind kind : {OpKind::Copy, OpKind::Move}) {
            ask_.log.clear();
            // The whole operation is refused before anything is done, so "f" is not copied either,
            // although it comes first and would be no problem by itself.
            EXPECT_FALSE(op_.start(kind, {File("f", 1), Dir("t")}, src_.c_str(), target.c_str(), ask_, view_))
                << target;
            EXPECT_FALSE(flags_.pending());
            ASSERT_EQ(ask_.boxes().size(), 1u) << target;
            EXPECT_NE(ask_.boxes()[0].find("the target lies inside it"), std::string::npos) << ask_.boxes()[0];
            // The three lists together show that no file or directory was made, moved or removed
            // at any level.
            EXPECT_EQ(namesIn(src_), (Names{"f", "t"})) << target;
            EXPECT_EQ(namesIn(src_ + "t"), (Names{"a", "sub"})) << target;
            EXPECT_EQ(namesIn(src_ + "t\\sub"), Names{"b"}) << target;
        }
}

TEST_F(FileOperationTest, TheOperationKeepsToWhatWasSelectedWhenItStarted) {
    wibtest::writeTree(src_, {{"b", "b"}, {"d", "d"}});
    // With the question on, the operation pauses after its start, which gives the test time to
    // change the directory.
    settings_.confirmCopy = 1;
    answers_ = {A::Yes, A::Yes};
    ASSERT_TRUE(start(OpKind::Copy, {File("b", 1), File("d", 1)}));
    // The directory changes under the running operation.
    wibtest::writeTree(src_, {{"a", "new"}, {"c", "new"}});
    run();
    // The new files "a" and "c" are missing from the target, as the items were fixed at the start
    // and the directory is not read again for them.
    EXPECT_EQ(namesIn(dst_), (Names{"b", "d"}));
    // An empty selection is refused, so no operation starts that would have nothing to do.
    EXPECT_FALSE(start(OpKind::Copy, {}));
}

TEST_F(FileOperationTest, OneOperationAtATime) {
    wibtest::writeTree(src_, {{"a", "a"}});
    // The open question keeps the first operation running while the second one is tried.
    settings_.confirmCopy = 1;
    ASSERT_TRUE(start(OpKind::Copy, {File("a", 1)}));
    // A delete needs no target directory, hence the empty text.
    EXPECT_FALSE(op_.start(OpKind::Delete, {File("a", 1)}, src_.c_str(), "", ask_, view_));
    EXPECT_EQ(ask_.log.back(), "i Another operation is still running");
    // The refused start must leave the shared flags as they were, or the loop would begin to drive
    // the wrong job.
    EXPECT_TRUE(flags_.copying);
    EXPECT_FALSE(flags_.deleting);
    answers_ = {A::Yes};
    run();
    // The source survives, so the refused delete was not merely put off until the copy was done.
    EXPECT_EQ(readBytes(src_ + "a"), "a");
}

TEST_F(FileOperationTest, PathsThatDoNotFitAreToldAndNeverCut) {
    const std::string name(MAX_PATH - dst_.size(), 'n');  // dst_ + name is one too long
    // The source directory must be no longer than the target's, so that the length of the target
    // path decides.
    ASSERT_LT(src_.size() + name.size(), dst_.size() + name.size() + 1);
    // The prefix lifts the MAX_PATH limit for the wide functions. Without it a file with a path of
    // this length could not be created.
    const std::string wide = "\\\\?\\" + src_ + name;
    // Copying char by char into wide characters is right only for plain ASCII paths, which these
    // are expected to be.
    HANDLE f = CreateFileW(std::wstring(wide.begin(), wide.end()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    wibtest::writeTree(src_, {{"ok", "ok"}});
    // The start is accepted. The long path is found out when that file's turn comes, and "ok" is
    // still copied after it.
    ASSERT_TRUE(start(OpKind::Copy, {File(name, 0), File("ok", 2)}));
    run();
    EXPECT_EQ(namesIn(dst_), Names{"ok"});
    ASSERT_EQ(ask_.boxes().size(), 1u);
    EXPECT_EQ(ask_.boxes()[0].rfind("! Error: The path is too long for a path buffer, not copied:\r\n", 0), 0u);
    // An ordinary path of this length would be refused, so the file is removed through the same
    // prefix that created it.
    DeleteFileW(std::wstring(wide.begin(), wide.end()).c_str());
}

TEST(CopyReportText, BytesTimeAndRate) {
    struct {
        uint64_t bytes, ms;
        const char* text;
    } cases[] = {
        {0, 0, "Copied 0 bytes in 1 ms (0 Kb/sec)"},
        {1024, 1, "Copied 1 024 bytes in 1 ms (1 000 Kb/sec)"},
        {1048576, 1000, "Copied 1 048 576 bytes in 1000 ms (1 024 Kb/sec)"},
        {5ull << 30, 10000, "Copied 5 368 709 120 bytes in 10000 ms (524 288 Kb/sec)"},
        {(1ull << 40) * 3, 1, "Copied 3 298 534 883 328 bytes in 1 ms (3 221 225 472 000 Kb/sec)"},
    };
    // No elapsed time counts as 1 ms, which avoids a division by zero. A Kb is 1024 bytes:
    // 5368709120 bytes are 5242880 Kb, and over 10 seconds that makes 524288. Bytes and rate are
    // grouped in threes, the milliseconds are not.
    for (const auto& c : cases) EXPECT_EQ(CopyReport(c.bytes, c.ms), c.text);
}

}  // namespace
