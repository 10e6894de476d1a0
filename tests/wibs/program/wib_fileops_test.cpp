// Copy, move and delete in running wibs beside the host stand-in: drags with the
// real mouse between wibs, onto a wib's own folders and onto the trash, the
// Confirm dialog's flows, the Delete key and the Duplicate dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "disk.h"
#include "harness.h"
#include "suite.h"
#include "suite_facts.h"
#include "wib_fixture.h"
#include "win_guards.h"

namespace {

using Names = std::vector<std::string>;
using wibtest::namesIn;
using wibtest::readBytes;

// Button ids of the Confirm dialog, which the tests hand to pressButton. The dialog's text fields
// appear further down under their bare numbers 501, 502, 507 and 508.
constexpr int kYes = 503, kYesToAll = 504, kNo = 505, kStop = 506;

// One switch for each confirmation the wibs can ask for. All are 0 by default, so setConfirms({})
// turns every question off and {.copy = 1} turns on just that one.
struct Confirms {
    int copy = 0, move = 0, del = 0, overwrite = 0, overNew = 0, delDir = 0;
};

// The host, and wibs opened side by side: A on a folder of drive C:, B on another
// folder of C:, Q on a folder of the scratch drive.
class WibOpsTest : public ::testing::Test {
protected:
    // Starts only the host and builds the folders. The wibs are left to each test, because the
    // switches and any additional files have to be in place before openAt.
    void SetUp() override {
        ASSERT_TRUE(host_.start("kiv.exe"));
        ASSERT_TRUE(host_.waitWindow("kiv"));
        // Clears what an earlier test wrote, so a test runs only with the switches it sets itself.
        harness::iniRemove(kSuiteIni);
        src_ = harness::scratchDir("wibsops_src");
        dst_ = harness::scratchDir("wibsops_dst");
        qdst_ = wibtest::scratchOnDrive("wibsops_q");
        makeSource();
        makeTarget(dst_);
        makeTarget(qdst_);
    }
    // Defined further down, after StopLauncher, which it calls.
    void TearDown() override;

    // Before the wibs start: they read the switches when they are made.
    void setConfirms(const Confirms& c) {
        // All six keys are written each time, the zeros too, so no question depends on a default
        // of the wib.
        const std::pair<const char*, int> keys[] = {{"confirmCopy", c.copy},       {"confirmMove", c.move},
                                                    {"confirmDelete", c.del},      {"confirmOverwrite", c.overwrite},
                                                    {"confirmOverNew", c.overNew}, {"confirmDelDir", c.delDir}};
        for (const auto& [key, value] : keys) harness::iniWrite(kSuiteIni, "wibs", key, std::to_string(value));
    }

    // An open wib at x = left; its list's rows found.
    HWND openAt(const std::string& dir, int left, wibtest::ListRows* rows) {
        // The process is stored before the wib is started, so TearDown stops it even if no window
        // appears. Holding it by pointer keeps its address fixed when the vector grows for the
        // next wib.
        wibs_.push_back(std::make_unique<harness::Process>());
        const std::string l = std::to_string(left);
        HWND w = wibtest::startWib(*wibs_.back(), "-x " + l + " -y 12 -l " + l + " -t 60 -r 330 -b 400 " + dir);
        EXPECT_TRUE(w) << dir;
        // The failure is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a
        // function that returns a value. The caller gets null and its rows stay as they were.
        if (!w) return nullptr;
        wibtest::openWib(w);
        *rows = wibtest::findListRows(w);
        // Rows that were not found fail the test but do not end it, and the window is still
        // returned.
        EXPECT_TRUE(rows->found()) << dir;
        return w;
    }
    // For tests that need all three wibs. The others call openAt for just the ones they use and
    // leave the remaining handles null.
    void openAll() {
        a_ = openAt(src_, 20, &aRows_);
        b_ = openAt(dst_, 370, &bRows_);
        q_ = openAt(qdst_, 720, &qRows_);
    }
    // Dialogs are looked for by the process that owns them, so one wib's Confirm dialog is not
    // taken for another's.
    DWORD pidOf(HWND w) const {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        return pid;
    }

    // ".." d1 d2 f1.a f2.b f3.c as entries 0 to 5.
    void makeSource() {
        // The whole folder is removed first, so files a previous case made or moved in cannot
        // shift the entry numbers. The three files hold 1, 2 and 3 bytes, which lets the byte
        // totals in the status line tell which files were counted: all three give 6, f1.a with
        // f3.c gives 4.
        harness::removeTree(src_);
        CreateDirectoryA(src_.c_str(), nullptr);
        CreateDirectoryA((src_ + "\\d1").c_str(), nullptr);
        wibtest::writeTree(src_,
                           {{"d2\\x.t", "x"}, {"d2\\s\\y.t", "yy"}, {"f1.a", "1"}, {"f2.b", "22"}, {"f3.c", "333"}});
    }
    // ".." t1 t2 as entries 0 to 2.
    static void makeTarget(const std::string& dir) {
        // Also removes whatever an earlier case dropped here, so a comparison with {t1, t2} means
        // that nothing arrived.
        harness::removeTree(dir);
        CreateDirectoryA(dir.c_str(), nullptr);
        CreateDirectoryA((dir + "\\t1").c_str(), nullptr);
        CreateDirectoryA((dir + "\\t2").c_str(), nullptr);
    }
    // The folders made anew and every wib reading its directory again.
    void resetFolders() {
        // The folders are rebuilt before the relist message goes out; in the other order the wibs
        // would list the old contents and the entry numbers would not fit the disk.
        makeSource();
        makeTarget(dst_);
        makeTarget(qdst_);
        // A test may have opened only some of the wibs; the handles of the others are still null
        // and are skipped.
        for (HWND w : {a_, b_, q_})
            if (w) harness::sendSuite(w, UMC_RELIST, 1);
        harness::pumpFor(550);  // the next click is no half of a double-click
    }

    // A point of a wib's list below and right of its entries: the wib's own directory.
    static POINT emptyPlace(const wibtest::ListRows& rows) {
        // Thirty pixels in from the bottom right corner of the list. This holds only while the
        // listing is short enough to leave that corner free, so a test with many entries cannot
        // use it.
        const RECT r = harness::clientRect(rows.list);
        return harness::clientToScreen(rows.list, r.right - 30, r.bottom - 30);
    }

    // Waits for a shown Confirm dialog of the wib with this caption.
    HWND waitConfirm(HWND wib, const char* caption) const { return harness::waitDialog(pidOf(wib), caption, 8000); }
    // Reads a control of a dialog that belongs to another process; harness::windowText does the
    // reading.
    static std::string field(HWND dlg, int id) { return harness::windowText(GetDlgItem(dlg, id)); }
    // The Confirm dialog's two lines: "label field | label field".
    static std::string shows(HWND dlg) {
        // Labels are 507 and 508, paths 501 and 502. A copy question reads "Copy: <source> | To:
        // <target>", so one comparison covers both the wording and the pair of files.
        return field(dlg, 507) + " " + field(dlg, 501) + " | " + field(dlg, 508) + " " + field(dlg, 502);
    }
    // A drag of A's entries into Q's folder, and the Confirm dialog that it brings up.
    HWND copyToQ(const std::vector<int>& entries, const char* caption) {
        // The drag begins on the first of the entries, so the list must not be empty. Since Q lies
        // on another drive, a plain drag copies and needs no Ctrl.
        wibtest::selectEntries(aRows_, entries);
        wibtest::dragTo(aRows_.cell(entries[0]), emptyPlace(qRows_));
        return waitConfirm(a_, caption);
    }
    // Waits for a message box of the wib and answers it with a button.
    bool answerBox(HWND wib, const char* caption, int button, std::string* text = nullptr) const {
        // Returns false if the box does not come up in time or does not go away after the answer,
        // so callers can assert on a single value.
        HWND box = harness::waitDialog(pidOf(wib), caption, 8000);
        if (!box) return false;
        if (text) {
            char buffer[1024] = "";
            // 0xFFFF is the id Windows gives the text of a message box. Text beyond 1023
            // characters would be cut.
            GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
            *text = buffer;
        }
        // The answer is posted, not sent, so the test does not hang in the call while the wib
        // carries on with the work behind the box.
        PostMessageA(box, WM_COMMAND, button, 0);
        return harness::waitUntil([&] { return !IsWindow(box); });
    }
    bool waitStatusStarts(HWND wib, const std::string& start, int ms = 8000) const {
        // rfind from position 0 matches only at the start, so this is a prefix test. It is needed
        // for lines such as "Copied 6 bytes in ", whose end varies with the time taken.
        return harness::waitUntil([&] { return wibtest::status(wib).rfind(start, 0) == 0; }, ms);
    }

    harness::Process host_;
    // One process for each wib opened, in the order of the openAt calls; TearDown stops them all.
    std::vector<std::unique_ptr<harness::Process>> wibs_;
    std::string src_, dst_, qdst_;
    // Null until the test assigns the result of openAt; resetFolders relies on that.
    HWND a_ = nullptr, b_ = nullptr, q_ = nullptr;
    wibtest::ListRows aRows_, bRows_, qRows_;
};

// Ends the launcher that a drop on the desktop started.
void StopLauncher() {
    // Searches afresh after each launcher has been dealt with, so the loop ends when no such
    // window is left. Tests that started no launcher pass straight through.
    for (HWND main = harness::findWindow("Zindle"); main; main = harness::findWindow("Zindle")) {
        DWORD pid = 0;
        GetWindowThreadProcessId(main, &pid);
        // Opened before the close message is posted: the handle stays good for the wait even if
        // the process ends at once.
        HandleGuard process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
        PostMessageA(main, WM_CLOSE, 0, 0);
        // A launcher that has not ended five seconds after WM_CLOSE is terminated, and the second
        // wait lets it really go before the search is repeated.
        if (process.valid() && WaitForSingleObject(process.get(), 5000) != WAIT_OBJECT_0) {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), 5000);
        }
    }
}

// The launcher goes first, then the wibs, and the host they ran beside comes last.
void WibOpsTest::TearDown() {
    StopLauncher();
    for (auto& p : wibs_) p->stop();
    host_.stop();
}

// Runs each kind of drag on fresh folders and checks four things in turn: the feedback before the
// release, the names at the target, whether the source kept its files, and the status lines of
// both wibs.
TEST_F(WibOpsTest, DragsBetweenWibsMoveOnOneDriveAndCopyOtherwise) {
    setConfirms({});
    openAll();
    struct Case {
        // The fields are the input up to ctrl and the expected outcome after it. Entries are
        // numbers in A's list, and button is 0 for the left and 2 for the middle one.
        const char* name;
        bool otherDrive;
        std::vector<int> entries;
        int button;
        bool ctrl;
        bool moves;
        Names copied;
    } cases[] = {
        {"one file on one drive moves", false, {3}, 0, false, true, {"f1.a"}},
        {"two files on one drive move", false, {3, 5}, 0, false, true, {"f1.a", "f3.c"}},
        {"one file to another drive is copied", true, {4}, 0, false, false, {"f2.b"}},
        {"a tree and a file to another drive are copied", true, {2, 4}, 0, false, false, {"d2", "f2.b"}},
        {"Ctrl copies on one drive", false, {3, 4}, 0, true, false, {"f1.a", "f2.b"}},
        {"the middle button copies", false, {5}, 2, false, false, {"f3.c"}},
    };
    for (const Case& c : cases) {
        resetFolders();
        wibtest::selectEntries(aRows_, c.entries);
        const std::string& target = c.otherDrive ? qdst_ : dst_;
        const wibtest::ListRows& rows = c.otherDrive ? qRows_ : bRows_;
        std::string shown;
        // The callback runs while the button is still down, so shown holds the promise made before
        // the drop and not the result after it.
        wibtest::dragTo(aRows_.cell(c.entries[0]), emptyPlace(rows), c.button, c.ctrl, [&] {
            shown = wibtest::status(a_);
            if (&c == &cases[1]) harness::screenshot("wibs_drag_feedback");
        });
        // Ctrl comes down only at the release: synthetic moves drop the modifiers held.
        const std::string verb = c.moves || c.ctrl ? "Move" : "Copy";
        // In the Ctrl case the line therefore says "Move to" although the files are then copied.
        EXPECT_EQ(shown, verb + " to " + wibtest::lowered(target)) << c.name;
        Names expected = {"t1", "t2"};
        expected.insert(expected.end(), c.copied.begin(), c.copied.end());
        // The new names do not simply follow t1 and t2: the case with d2 and f2.b has to compare
        // as d2, f2.b, t1, t2.
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(harness::waitUntil([&] { return namesIn(target) == expected; }, 8000))
            << c.name << ": " << ::testing::PrintToString(namesIn(target));
        // A name must be missing from the source after a move and still be there after a copy.
        for (const std::string& name : c.copied)
            EXPECT_EQ(harness::fileExists(src_ + "\\" + name), !c.moves) << c.name << " " << name;
        // Only the tree case has d2 as its first name. A file two levels down shows that the copy
        // went through the subdirectories.
        if (c.otherDrive && c.copied[0] == "d2") {
            EXPECT_EQ(readBytes(target + "\\d2\\s\\y.t"), "yy");
        }
        if (!c.moves) {
            EXPECT_TRUE(waitStatusStarts(a_, "Copied ")) << c.name << ": " << wibtest::status(a_);
        }
        // The target wib reads its directory again.
        const bool tree = c.copied[0] == "d2";
        // The three directories are "..", t1 and t2. With a tree among the copied names, one moves
        // from the file count to the directory count: d2 and f2.b give 4 dirs and 1 files.
        const std::string listing =
            std::to_string(3 + tree) + " dirs \x95 " + std::to_string(c.copied.size() - tree) + " files";
        EXPECT_TRUE(waitStatusStarts(c.otherDrive ? q_ : b_, listing))
            << c.name << ": " << wibtest::status(c.otherDrive ? q_ : b_);
    }
}

// GetCapture would tell only of the calling thread, so the thread of the wib's window is asked
// through GetGUIThreadInfo, which needs cbSize set beforehand. A failed query gives null, the same
// as no capture.
HWND CaptureOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndCapture : nullptr;
}

// A running drag holds the mouse in the list. (Which cursor it shows cannot be seen from
// another process under Wine, whose cursor handles belong to the process that loaded them.)
TEST_F(WibOpsTest, ADragStartsOffThePressedEntryOrFivePixelsAway) {
    setConfirms({});
    a_ = openAt(src_, 20, &aRows_);
    // Entry 3 covers the pixels from top + 3 * height to top + 4 * height - 1, counted in the
    // list's client area. One pixel further down is already entry 4, which lets the last case
    // leave the entry with the smallest possible move.
    const int bottomOf3 = aRows_.top + 4 * aRows_.height - 1;  // the last row of pixels of entry 3
    struct Case {
        const char* name;
        std::vector<int> selected;
        int dx, dy;
        bool atBoundary;  // pressed on the last pixel row of entry 3
        bool drags;
    } cases[] = {
        {"four pixels over the pressed entry", {3}, 4, 4, false, false},
        {"five pixels across", {3}, 5, 0, false, true},
        {"five pixels down", {3, 5}, 0, -5, false, true},
        {"one pixel onto the next entry", {3}, 0, 1, true, true},
    };
    // The button is held down while the capture is read: four pixels inside the entry must not
    // start a drag, five must, and a single pixel is enough when it crosses into the next entry.
    for (const Case& c : cases) {
        resetFolders();
        wibtest::selectEntries(aRows_, c.selected);
        // selectEntries has just clicked in the list; without the pause the press below could
        // count as the second half of a double click.
        harness::pumpFor(550);
        POINT p = aRows_.cell(3);
        if (c.atBoundary) p = harness::clientToScreen(aRows_.list, 30, bottomOf3);
        harness::mouseMove(p.x, p.y);
        wibtest::buttonHere(0, true);
        harness::mouseMove(p.x + c.dx, p.y + c.dy);
        harness::pumpFor(150);
        EXPECT_EQ(CaptureOf(a_) == aRows_.list, c.drags) << c.name;
        // Back to the starting point before the release, so that a drag that did start ends over
        // f1.a, which is a file and takes no drop.
        harness::mouseMove(p.x, p.y);
        wibtest::buttonHere(0, false);  // a drop on its own list's file: nothing happens
        harness::pumpFor(150);
        EXPECT_EQ(CaptureOf(a_), nullptr) << c.name;
        EXPECT_EQ(namesIn(src_), (Names{"d1", "d2", "f1.a", "f2.b", "f3.c"})) << c.name;
    }
}

// The cases build on each other: the folders are not reset between them, and leftHere shrinks from
// five names to two.
TEST_F(WibOpsTest, DropsOnTheWibsOwnDirectoriesAndOnItsParent) {
    setConfirms({});
    const std::string here = src_ + "\\d1";
    wibtest::writeTree(here, {{"e1\\in.txt", "i"}, {"g1.a", "1"}, {"g2.b", "22"}, {"g3.c", "333"}});
    CreateDirectoryA((here + "\\e2").c_str(), nullptr);
    a_ = openAt(here, 20, &aRows_);   // ".." e1 e2 g1.a g2.b g3.c
    b_ = openAt(here, 370, &bRows_);  // the same directory in another wib

    struct Case {
        const char* name;
        std::vector<int> selected;
        // A pointer to the fixture's handle, compared below to choose whose rows give the drop
        // point.
        HWND* onWib;
        int onEntry;  // -1: below the entries
        std::string movedTo;
        Names leftHere;
    } cases[] = {
        {"on its own list, not on a directory: nothing", {3}, &a_, 5, "", {"e1", "e2", "g1.a", "g2.b", "g3.c"}},
        {"on its own directory", {3}, &a_, 2, here + "\\e2\\g1.a", {"e1", "e2", "g2.b", "g3.c"}},
        {"on its own parent", {3}, &a_, 0, src_ + "\\g2.b", {"e1", "e2", "g3.c"}},
        {"a directory on itself in another wib: nothing", {1}, &b_, 1, "", {"e1", "e2", "g3.c"}},
        {"a directory on itself and a file", {1, 3}, &b_, 1, here + "\\e1\\g3.c", {"e1", "e2"}},
    };
    // Only the listings are read again. Entry 3 is therefore a different file as the cases go on:
    // g1.a at first, g2.b once g1.a has gone to e2, and g3.c once g2.b has gone to the parent.
    for (const Case& c : cases) {
        harness::sendSuite(a_, UMC_RELIST, 1);
        harness::sendSuite(b_, UMC_RELIST, 1);
        harness::pumpFor(550);
        wibtest::selectEntries(aRows_, c.selected);
        const wibtest::ListRows& rows = *c.onWib == a_ ? aRows_ : bRows_;
        // The drag starts on the last selected entry. With {1, 3} that is g3.c, while the selected
        // e1 is carried along and dropped on itself.
        wibtest::dragTo(aRows_.cell(c.selected.back()), c.onEntry < 0 ? emptyPlace(rows) : rows.cell(c.onEntry));
        if (!c.movedTo.empty()) {
            EXPECT_TRUE(harness::waitUntil([&] { return harness::fileExists(c.movedTo); }, 8000)) << c.name;
        } else {
            harness::pumpFor(500);
        }
        EXPECT_EQ(namesIn(here), c.leftHere) << c.name;
        // Only the last case leaves two names, and only then has g3.c joined in.txt inside e1.
        EXPECT_EQ(namesIn(here + "\\e1"), (c.leftHere.size() == 2 ? Names{"g3.c", "in.txt"} : Names{"in.txt"}))
            << c.name << ": a directory never goes into itself";
        // UMC_GET_HILITE answers with the number of the highlighted entry, or -1 for none.
        EXPECT_EQ(harness::sendSuite(b_, UMC_GET_HILITE), -1) << c.name << ": no highlight is left";
    }
}

TEST_F(WibOpsTest, TheTrashTakesTheSelectedFilesOnly) {
    // The selection below includes the directory d1, which has to stay where it is while f1.a and
    // f2.b go.
    setConfirms({});
    a_ = openAt(src_, 20, &aRows_);
    const std::string trashDir = harness::scratchDir("wibsops_trash");
    // Points the trash at a scratch folder, so the test can read there what was thrown away.
    harness::iniWrite(kSuiteIni, "kiv", "trash", trashDir);
    HWND trash = harness::findWindow("kivtrash", host_.pid());
    ASSERT_TRUE(trash);
    wibtest::selectEntries(aRows_, {1, 3, 4});
    std::string shown;
    const RECT t = harness::windowRect(trash);
    wibtest::dragTo(aRows_.cell(3), POINT{(t.left + t.right) / 2, (t.top + t.bottom) / 2}, 0, false,
         [&] { shown = wibtest::status(a_); });
    EXPECT_EQ(shown, "Drop here to delete");
    EXPECT_TRUE(harness::waitUntil(
        [&] {
            return namesIn(trashDir) == Names{"f1.a", "f2.b"};
        },
        8000))
        << ::testing::PrintToString(namesIn(trashDir));
    EXPECT_EQ(namesIn(src_), (Names{"d1", "d2", "f3.c"}));
    // "..", d1 and d2 make three directories, and the 3 bytes are those of f3.c.
    EXPECT_TRUE(waitStatusStarts(a_, "3 dirs \x95 1 files [3 bytes]")) << wibtest::status(a_);
}

// On the way, each kind of window says what a drop there would do; the target wib
// highlights the directory under the pointer, and no highlight outlives the drop.
TEST_F(WibOpsTest, TheFeedbackOverEveryKindOfTarget) {
    // A single drag visits all the stops without letting go, so each line must replace the one
    // before it and each highlight must follow the pointer.
    setConfirms({});
    a_ = openAt(src_, 20, &aRows_);
    b_ = openAt(dst_, 370, &bRows_);
    auto centre = [&](const char* cls) {
        const RECT r = harness::windowRect(harness::findWindow(cls, host_.pid()));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + 10};
    };
    struct Stop {
        POINT at;
        std::string shown;
        // The entry B should have highlighted at this stop: 1 for t1, 2 for t2, and -1 wherever
        // the pointer is not on one of its directories.
        int bHilite;
    } stops[] = {
        {centre("kivcontainer"), "Put f1.a in the container", -1},
        {centre("kivnodrop"), "Not on ME!", -1},
        {centre("kivtrash"), "Drop here to delete", -1},
        {bRows_.cell(1), "Move to " + wibtest::lowered(dst_) + "\\t1", 1},
        {bRows_.cell(2), "Move to " + wibtest::lowered(dst_) + "\\t2", 2},
        {emptyPlace(bRows_), "Move to " + wibtest::lowered(dst_), -1},
        {harness::clientToScreen(harness::child(b_, "InfoBar"), 20, 5), "Unknown application", -1},
    };
    wibtest::selectEntries(aRows_, {3});
    harness::pumpFor(550);
    const POINT from = aRows_.cell(3);
    harness::mouseMove(from.x, from.y);
    wibtest::buttonHere(0, true);
    // Eight pixels across is beyond the five that start a drag.
    harness::mouseMove(from.x + 8, from.y);
    for (const Stop& stop : stops) {
        // Arrives in two moves, so the pointer still moves once when it is already close to the
        // stop.
        harness::mouseMove(stop.at.x - 2, stop.at.y);
        harness::mouseMove(stop.at.x, stop.at.y);
        EXPECT_TRUE(harness::waitUntil([&] { return wibtest::status(a_) == stop.shown; }, 3000))
            << stop.shown << ": " << wibtest::status(a_);
        EXPECT_EQ(harness::sendSuite(b_, UMC_GET_HILITE), stop.bHilite) << stop.shown;
    }
    // Puts a highlight on t1 again, so that the check after the drop has something that must have
    // been cleared.
    harness::mouseMove(bRows_.cell(1).x, bRows_.cell(1).y);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::sendSuite(b_, UMC_GET_HILITE) == 1; }));
    harness::mouseMove(aRows_.cell(4).x, aRows_.cell(4).y);  // its own list: the drop does nothing
    wibtest::buttonHere(0, false);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::sendSuite(b_, UMC_GET_HILITE) == -1; }));
    EXPECT_EQ(namesIn(src_), (Names{"d1", "d2", "f1.a", "f2.b", "f3.c"}));
    EXPECT_EQ(namesIn(dst_), (Names{"t1", "t2"}));
}

// One dialog window serves the whole operation: its fields change from pair to pair, and it is
// hidden at the end, not destroyed. That is why dlg can be used again for the second copy.
TEST_F(WibOpsTest, ConfirmCopyWaitsForEachPairAndYesToAllHoldsForOneCopy) {
    setConfirms({.copy = 1});
    a_ = openAt(src_, 20, &aRows_);
    q_ = openAt(qdst_, 720, &qRows_);
    HWND dlg = copyToQ({3, 4, 5}, "Confirm Copy");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(shows(dlg),
              "Copy: " + wibtest::lowered(src_ + "\\f1.a") + " | To: " + wibtest::lowered(qdst_ + "\\f1.a"));
    // Time for a copy that did not wait for the answer to give itself away.
    harness::pumpFor(300);
    EXPECT_EQ(namesIn(qdst_), (Names{"t1", "t2"})) << "nothing before the answer";
    wibtest::pressButton(dlg, kYes);
    // The question has moved on to f2.b, so the copy of f1.a is finished and can be read.
    EXPECT_TRUE(harness::waitUntil([&] { return field(dlg, 501) == wibtest::lowered(src_ + "\\f2.b"); }));
    EXPECT_EQ(readBytes(qdst_ + "\\f1.a"), "1");
    wibtest::pressButton(dlg, kYesToAll);
    EXPECT_TRUE(waitStatusStarts(a_, "Copied 6 bytes in ")) << wibtest::status(a_);
    EXPECT_EQ(namesIn(qdst_), (Names{"f1.a", "f2.b", "f3.c", "t1", "t2"}));
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindowVisible(dlg); }));

    // The next copy asks again; Esc stops it with the report of what was put up.
    resetFolders();
    ASSERT_TRUE(copyToQ({4}, "Confirm Copy"));
    // Esc goes to the window that has the keyboard, so the dialog has to be in front first.
    harness::bringToFront(dlg);
    harness::keyPress(VK_ESCAPE);
    EXPECT_TRUE(waitStatusStarts(a_, "Copied 2 bytes in ")) << wibtest::status(a_);
    EXPECT_EQ(namesIn(qdst_), (Names{"t1", "t2"}));
}

// The three files cover the three outcomes: f1.a is replaced, f2.b is kept, and f3.c has no
// counterpart at the target and must go through without a question.
TEST_F(WibOpsTest, TheOverwriteQuestionWithYesAndNo) {
    setConfirms({.overwrite = 1});
    a_ = openAt(src_, 20, &aRows_);
    q_ = openAt(qdst_, 720, &qRows_);
    harness::writeFile(qdst_ + "\\f1.a", "old one");
    harness::writeFile(qdst_ + "\\f2.b", "old two");
    HWND dlg = copyToQ({3, 4, 5}, "Confirm Overwrite");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(shows(dlg),
              "With: " + wibtest::lowered(src_ + "\\f1.a") + " | Replace: " + wibtest::lowered(qdst_ + "\\f1.a"));
    harness::pumpFor(200);
    harness::screenshot("wibs_overwrite_question");
    wibtest::pressButton(dlg, kYes);
    EXPECT_TRUE(harness::waitUntil([&] { return readBytes(qdst_ + "\\f1.a") == "1"; }));
    // No may be pressed only once the dialog asks about f2.b; pressed earlier, it would not answer
    // the question meant here.
    ASSERT_TRUE(harness::waitUntil([&] { return field(dlg, 502) == wibtest::lowered(qdst_ + "\\f2.b"); }));
    EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(dlg) == "Confirm Overwrite"; }));
    wibtest::pressButton(dlg, kNo);
    // 1 + 2 + 3 bytes: the file kept with No is counted too.
    EXPECT_TRUE(waitStatusStarts(a_, "Copied 6 bytes in ")) << wibtest::status(a_);
    EXPECT_EQ(readBytes(qdst_ + "\\f2.b"), "old two");
    EXPECT_EQ(readBytes(qdst_ + "\\f3.c"), "333");
    EXPECT_EQ(namesIn(qdst_), (Names{"f1.a", "f2.b", "f3.c", "t1", "t2"}));
}

TEST_F(WibOpsTest, ConfirmOverNewAsksOnlyForANewerTarget) {
    setConfirms({.overNew = 1});
    a_ = openAt(src_, 20, &aRows_);
    q_ = openAt(qdst_, 720, &qRows_);
    // One year lies between the stamps, so the coarse steps of DOS times cannot blur the order.
    // The targets are older than, exactly as old as, and newer than their sources.
    const DosStamp source{PackDosDate(2010, 1, 1), PackDosTime(12, 0, 0)};
    const DosStamp older{PackDosDate(2009, 1, 1), PackDosTime(12, 0, 0)};
    const DosStamp newer{PackDosDate(2011, 1, 1), PackDosTime(12, 0, 0)};
    for (const char* name : {"f1.a", "f2.b", "f3.c"}) TouchFile((src_ + "\\" + name).c_str(), source);
    harness::writeFile(qdst_ + "\\f1.a", "older");
    TouchFile((qdst_ + "\\f1.a").c_str(), older);
    harness::writeFile(qdst_ + "\\f2.b", "as old");
    TouchFile((qdst_ + "\\f2.b").c_str(), source);
    harness::writeFile(qdst_ + "\\f3.c", "newer");
    TouchFile((qdst_ + "\\f3.c").c_str(), newer);
    // The stamps were changed after the wib had read its directory, so it reads the new ones
    // before the copy.
    harness::sendSuite(a_, UMC_RELIST, 1);
    harness::pumpFor(550);
    HWND dlg = copyToQ({3, 4, 5}, "Confirm Overwrite");
    ASSERT_TRUE(dlg);
    // The first question is already the one about f3.c. The older target and the one with the same
    // stamp were replaced without asking.
    EXPECT_EQ(field(dlg, 502), wibtest::lowered(qdst_ + "\\f3.c"));
    EXPECT_EQ(readBytes(qdst_ + "\\f1.a"), "1");
    EXPECT_EQ(readBytes(qdst_ + "\\f2.b"), "22");
    wibtest::pressButton(dlg, kNo);
    EXPECT_TRUE(waitStatusStarts(a_, "Copied ")) << wibtest::status(a_);
    EXPECT_EQ(readBytes(qdst_ + "\\f3.c"), "newer");
}

// A large file is copied in pieces: the bar moves, and Stop answers at once, removing the part
// copied and keeping the old target. The figures are 64-bit.
TEST_F(WibOpsTest, StopDuringALargeFileKeepsTheOldTarget) {
    // The copy question is turned on so that the dialog with its bar and Stop button is up. The
    // overwrite question is off, so Yes alone starts the copy over the old target.
    setConfirms({.copy = 1});
    // 5 368 709 120 bytes, more than the 4 294 967 296 that 32 bits can count, so a figure cut to
    // 32 bits would show in the status line.
    const uint64_t size = 5ull << 30;
    {
        // The block closes this unshared handle before the wib has to open the file.
        HandleGuard big(CreateFileA((src_ + "\\f1.a").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(big.valid());
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size);
        ASSERT_TRUE(SetFilePointerEx(big.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(big.get()));  // sparse
    }
    harness::writeFile(qdst_ + "\\f1.a", "the old one");
    a_ = openAt(src_, 20, &aRows_);
    q_ = openAt(qdst_, 720, &qRows_);
    HWND dlg = copyToQ({3}, "Confirm Copy");
    ASSERT_TRUE(dlg);
    wibtest::pressButton(dlg, kYes);
    // The bar fills from the left in blue while the wib goes on answering.
    const RECT bar = harness::windowRect(GetDlgItem(dlg, 509));
    // The bar belongs to another process, so its progress is read off the screen itself. The
    // dialog must therefore not be covered, and the colour has to be exactly pure blue.
    auto blueAt = [&](int x) {
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, x, (bar.top + bar.bottom) / 2);
        ReleaseDC(nullptr, screen);
        return c == RGB(0, 0, 255);
    };
    EXPECT_TRUE(harness::waitUntil([&] { return blueAt(bar.left + (bar.right - bar.left) / 4); }, 8000));
    // The right end is not blue yet, so the copy is still under way when the wib answers the ping
    // and Stop is pressed.
    EXPECT_FALSE(blueAt(bar.right - 4));
    EXPECT_EQ(harness::sendSuite(a_, UMC_PING), 1);
    harness::screenshot("wibs_confirm_progress");
    wibtest::pressButton(dlg, kStop);
    // The report gives the full size of the file put up, not the part written before Stop.
    EXPECT_TRUE(waitStatusStarts(a_, "Copied 5 368 709 120 bytes in ")) << wibtest::status(a_);
    EXPECT_FALSE(IsWindowVisible(dlg));
    EXPECT_EQ(readBytes(qdst_ + "\\f1.a"), "the old one");
    EXPECT_EQ(namesIn(qdst_), (Names{"f1.a", "t1", "t2"})) << "the part copied is gone";
}

// d2 holds a file and the subdirectory s with another one, so both levels have to vanish from the
// source once their files have moved.
TEST_F(WibOpsTest, ATreeMoveLeavesNoEmptySourceDirectories) {
    setConfirms({.move = 1});
    a_ = openAt(src_, 20, &aRows_);
    b_ = openAt(dst_, 370, &bRows_);
    wibtest::selectEntries(aRows_, {2, 3});
    wibtest::dragTo(aRows_.cell(2), emptyPlace(bRows_));
    HWND dlg = waitConfirm(a_, "Confirm Move");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(field(dlg, 507), "Move:");
    wibtest::pressButton(dlg, kYesToAll);
    EXPECT_TRUE(harness::waitUntil(
        [&] {
            return namesIn(src_) == Names{"d1", "f2.b", "f3.c"};
        },
        8000))
        << ::testing::PrintToString(namesIn(src_));
    EXPECT_EQ(readBytes(dst_ + "\\d2\\s\\y.t"), "yy");
    EXPECT_EQ(readBytes(dst_ + "\\f1.a"), "1");
    // What is left is "..", d1, f2.b and f3.c.
    EXPECT_TRUE(waitStatusStarts(a_, "2 dirs \x95 2 files")) << wibtest::status(a_);
}

// Two questions follow each other: a message box for the directory as a whole, then the Confirm
// dialog for what is to be deleted. f1.a is selected as well, so the second one also comes up when
// the directory is refused.
TEST_F(WibOpsTest, DeleteAsksOnceForADirectoryAndNoKeepsItWhole) {
    setConfirms({.del = 1, .delDir = 1});
    a_ = openAt(src_, 20, &aRows_);
    struct Case {
        const char* name;
        int dirAnswer;
        Names left;
    } cases[] = {
        {"No keeps the directory", IDNO, {"d1", "d2", "f2.b", "f3.c"}},
        {"Yes deletes it", IDYES, {"d1", "f2.b", "f3.c"}},
    };
    for (const Case& c : cases) {
        resetFolders();
        wibtest::selectEntries(aRows_, {2, 3});
        ASSERT_TRUE(wibtest::keysReach(a_));
        harness::keyPress(VK_DELETE);
        std::string question;
        // Only d2 is asked about, not the subdirectory s inside it; the next window expected is
        // already the Confirm dialog.
        ASSERT_TRUE(answerBox(a_, "Confirm Directory Deletion", c.dirAnswer, &question)) << c.name;
        EXPECT_EQ(question,
                  "Deleting the directory [d2] will\r\ndelete ALL files and subdirectories beneath it!\r\n\r\nAre you "
                  "sure you want to do this?");
        HWND dlg = waitConfirm(a_, "Confirm Delete");
        ASSERT_TRUE(dlg) << c.name;
        EXPECT_EQ(field(dlg, 508), "Delete:");
        // A deletion has just one path, shown in the second line, so the first path field is
        // hidden.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, 501)));
        wibtest::pressButton(dlg, kYesToAll);
        // With No, d2 stays but f1.a is still deleted: the refusal covers the directory alone.
        EXPECT_TRUE(harness::waitUntil([&] { return namesIn(src_) == c.left; }, 8000))
            << c.name << ": " << ::testing::PrintToString(namesIn(src_));
        EXPECT_TRUE(harness::waitUntil([&] { return !IsWindowVisible(dlg); })) << c.name;
    }
}

// The folder is not reset between the cases. The files made pile up, and the names checked at the
// end cover all five, including the one that must make nothing.
TEST_F(WibOpsTest, DuplicateMakesTheCopyBesideTheFile) {
    setConfirms({});
    a_ = openAt(src_, 20, &aRows_);
    struct Case {
        const char* name;
        const char* typed;
        // Doubles as the button to press in the "Warning!" box, IDNO or IDYES.
        int overwriteAnswer;  // 0: no question
        const char* made;
        const char* bytes;
    } cases[] = {
        {"a new name", "copy.z", 0, "copy.z", "22"},
        {"its own name in other letters: nothing", "F2.B", 0, nullptr, nullptr},
        {"a path keeps only its name", "..\\up.z", 0, "up.z", "22"},
        {"an existing file kept with No", "f3.c", IDNO, "f3.c", "333"},
        {"an existing file replaced with Yes", "f3.c", IDYES, "f3.c", "22"},
    };
    for (const Case& c : cases) {
        harness::sendSuite(a_, UMC_RELIST, 1);
        harness::pumpFor(550);
        // Entry 4 has to be f2.b in each round, also when copy.z and up.z already exist; the check
        // of field 601 fails if a new name is listed before it.
        wibtest::selectEntries(aRows_, {4});
        ASSERT_TRUE(wibtest::keysReach(a_));
        harness::keyPress('D', {VK_CONTROL});
        HWND dlg = harness::waitDialog(pidOf(a_), "Duplicate File");
        ASSERT_TRUE(dlg) << c.name;
        EXPECT_EQ(field(dlg, 601), wibtest::upper(src_) + "\\f2.b");
        SetDlgItemTextA(dlg, 602, c.typed);
        wibtest::pressButton(dlg, 200);
        // No box is waited for when the answer is 0. One that came up unexpectedly would stay
        // unanswered and show as a Duplicate dialog that does not close.
        if (c.overwriteAnswer) {
            std::string question;
            ASSERT_TRUE(answerBox(a_, "Warning!", c.overwriteAnswer, &question)) << c.name;
            EXPECT_EQ(question, "File " + wibtest::lowered(src_) + "\\f3.c already exists! Overwrite?");
        }
        EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); })) << c.name;
        harness::pumpFor(300);
        // Null for the case that makes nothing. For f3.c the bytes tell the answers apart: "333"
        // is the old file, "22" the copy of f2.b.
        if (c.made) {
            EXPECT_EQ(readBytes(src_ + "\\" + c.made), c.bytes) << c.name;
        }
    }
    EXPECT_EQ(namesIn(src_), (Names{"copy.z", "d1", "d2", "f1.a", "f2.b", "f3.c", "up.z"}));
    EXPECT_EQ(readBytes(src_ + "\\f2.b"), "22");
}

// --- Faults --------------------------------------------------------------------

TEST_F(WibOpsTest, ARescanDuringTheCopyDoesNotChangeItsFiles) {
    setConfirms({.copy = 1});
    a_ = openAt(src_, 20, &aRows_);
    q_ = openAt(qdst_, 720, &qRows_);
    // The copy is now held at its first question, which gives the test time to change the listing
    // under it.
    HWND dlg = copyToQ({3, 5}, "Confirm Copy");
    ASSERT_TRUE(dlg);
    // New entries before the selected ones, and the listing read again.
    wibtest::writeTree(src_, {{"a0.0", "new"}, {"a1.1", "new"}, {"d0\\z", "z"}});
    harness::sendSuite(a_, UMC_RELIST, 1);
    wibtest::pressButton(dlg, kYesToAll);
    // 1 + 3 bytes, those of f1.a and f3.c. Had the copy kept entry numbers instead of names, 3 and
    // 5 would now stand for other entries.
    EXPECT_TRUE(waitStatusStarts(a_, "Copied 4 bytes in ")) << wibtest::status(a_);
    EXPECT_EQ(namesIn(qdst_), (Names{"f1.a", "f3.c", "t1", "t2"}));
}

// The first copy waits at its question, so it counts as running for as long as the test needs.
TEST_F(WibOpsTest, ADropDuringAnOperationIsRefusedAndTheOperationGoesOn) {
    setConfirms({.copy = 1});
    a_ = openAt(src_, 20, &aRows_);
    q_ = openAt(qdst_, 720, &qRows_);
    HWND dlg = copyToQ({3}, "Confirm Copy");
    ASSERT_TRUE(dlg);
    wibtest::selectEntries(aRows_, {4});
    wibtest::dragTo(aRows_.cell(4), aRows_.cell(1));  // onto its own d1: a move
    EXPECT_TRUE(waitStatusStarts(a_, "Another operation is still running")) << wibtest::status(a_);
    // The refused move must not have put f2.b into d1.
    EXPECT_EQ(namesIn(src_ + "\\d1"), Names{});
    wibtest::pressButton(dlg, kYes);
    // Only the byte of f1.a is reported, so the refused drop has not added to the running copy.
    EXPECT_TRUE(waitStatusStarts(a_, "Copied 1 bytes in ")) << wibtest::status(a_);
    EXPECT_EQ(namesIn(qdst_), (Names{"f1.a", "t1", "t2"}));
    // The copy's own target still reads its directory again at the end.
    EXPECT_TRUE(waitStatusStarts(q_, "3 dirs \x95 1 files")) << wibtest::status(q_);
}

// The drop carries d2 and also f1.a, which could have been moved by itself. The whole drop is
// refused, so f1.a has to stay as well.
TEST_F(WibOpsTest, ADirectoryDroppedIntoItsOwnSubDirectoryTouchesNothing) {
    setConfirms({});
    // Adds directories inside the target, so the last check also shows that nothing below d2 was
    // disturbed.
    wibtest::writeTree(src_, {{"d2\\s\\k1\\k", "k"}, {"d2\\s\\k2\\k", "k"}});
    a_ = openAt(src_, 20, &aRows_);
    b_ = openAt(src_ + "\\d2\\s", 370, &bRows_);
    wibtest::selectEntries(aRows_, {2, 3});
    wibtest::dragTo(aRows_.cell(2), emptyPlace(bRows_));
    std::string text;
    ASSERT_TRUE(answerBox(a_, "Error", IDOK, &text));
    EXPECT_NE(text.find("the target lies inside it"), std::string::npos) << text;
    harness::pumpFor(300);
    EXPECT_EQ(namesIn(src_), (Names{"d1", "d2", "f1.a", "f2.b", "f3.c"}));
    EXPECT_EQ(namesIn(src_ + "\\d2"), (Names{"s", "x.t"}));
    EXPECT_EQ(namesIn(src_ + "\\d2\\s"), (Names{"k1", "k2", "y.t"}));
}

TEST_F(WibOpsTest, AFileIsNeverCopiedOntoItselfUnderAnotherDriveLetter) {
    setConfirms({});
    harness::writeFile(qdst_ + "\\self.txt", "mine");
    // A second path to the same folder under another drive letter. By their names the two look
    // like different drives, so the drop is treated as a copy.
    const std::string alias = wibtest::unixAlias(qdst_);
    ASSERT_FALSE(alias.empty());
    q_ = openAt(qdst_, 20, &qRows_);  // ".." t1 t2 self.txt
    b_ = openAt(alias, 370, &bRows_);
    wibtest::selectEntries(qRows_, {3});
    wibtest::dragTo(qRows_.cell(3), emptyPlace(bRows_));
    std::string text;
    ASSERT_TRUE(answerBox(q_, "Error", IDOK, &text));
    EXPECT_NE(text.find("are the same file"), std::string::npos) << text;
    // The 4 bytes of "mine" are counted although the file was not copied; its content is checked
    // next.
    EXPECT_TRUE(waitStatusStarts(q_, "Copied 4 bytes in ")) << wibtest::status(q_);
    EXPECT_EQ(readBytes(qdst_ + "\\self.txt"), "mine");
    EXPECT_EQ(namesIn(qdst_), (Names{"self.txt", "t1", "t2"}));
}

TEST_F(WibOpsTest, OneFileDroppedOnTheDesktopBecomesALauncherButtonThere) {
    setConfirms({});
    a_ = openAt(src_, 20, &aRows_);
    const POINT bare{900, 640};
    // The spot must be free of any window that takes drops, or the test would not be about the
    // bare desktop.
    ASSERT_EQ(SuiteFindDropTarget(bare), nullptr);
    struct Case {
        std::vector<int> selected;
        const char* shown;
        bool button;
    } cases[] = {
        {{3, 6}, "Not on wib", false},
        {{6}, "Drop to zindle note.txt", true},  // a text file: the launcher finds its program
    };
    for (const Case& c : cases) {
        resetFolders();
        // resetFolders has removed the note along with the rest of the source, so it is written
        // again and needs a second relist to become entry 6.
        harness::writeFile(src_ + "\\note.txt", "a note");
        harness::sendSuite(a_, UMC_RELIST, 1);
        harness::pumpFor(550);
        wibtest::selectEntries(aRows_, c.selected);
        std::string shown;
        wibtest::dragTo(aRows_.cell(6), bare, 0, false, [&] { shown = wibtest::status(a_); });
        EXPECT_EQ(shown, c.shown);
        // A launcher that has to start gets up to ten seconds. Where none is expected, a second
        // and a half is enough to notice one.
        HWND button = harness::waitForWindow("zindlebutton", 0, c.button ? 10000 : 1500);
        EXPECT_EQ(button != nullptr, c.button) << c.shown;
        if (button) {
            // The new button goes where the file was dropped.
            auto placed = [&] {
                const RECT r = harness::windowRect(button);
                // The top left corner may lie up to 39 pixels from the drop point in each
                // direction.
                return IsWindowVisible(button) && std::abs(r.left - bare.x) < 40 && std::abs(r.top - bare.y) < 40;
            };
            EXPECT_TRUE(harness::waitUntil(placed, 8000))
                << harness::windowRect(button).left << "," << harness::windowRect(button).top;
            harness::screenshot("wibs_launcher_drop");
        }
        EXPECT_EQ(namesIn(src_), (Names{"d1", "d2", "f1.a", "f2.b", "f3.c", "note.txt"}));
    }

    // Over the launcher button the wib shows what the button says a drop would do.
    HWND button = harness::findWindow("zindlebutton");
    ASSERT_TRUE(button);
    // The button is asked directly what it would say for f1.a, and the wib must show the same
    // words during the drag. The text is not written out here, since it is the launcher's own.
    const std::string hint = harness::sendSuiteBlock(button, UMC_DROP_HINT, kDropHintBlockSize, "f1.a");
    ASSERT_FALSE(hint.empty());
    resetFolders();
    wibtest::selectEntries(aRows_, {3});
    const RECT b = harness::windowRect(button);
    harness::pumpFor(550);
    harness::mouseMove(aRows_.cell(3).x, aRows_.cell(3).y);
    wibtest::buttonHere(0, true);
    harness::mouseMove(aRows_.cell(3).x + 8, aRows_.cell(3).y);  // the drag starts in the list
    harness::pumpFor(100);
    // Reaches the middle of the button in two moves, the last one just three pixels long.
    harness::mouseMove((b.left + b.right) / 2 - 3, (b.top + b.bottom) / 2);
    harness::mouseMove((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    EXPECT_TRUE(harness::waitUntil([&] { return wibtest::status(a_) == hint; })) << wibtest::status(a_);
    harness::mouseMove(aRows_.cell(4).x, aRows_.cell(4).y);  // back on its own list: the drop does nothing
    wibtest::buttonHere(0, false);
}

}  // namespace
