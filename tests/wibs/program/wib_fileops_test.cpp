// Copy, move and delete in running wibs beside the host stand-in: drags with the
// real mouse between wibs, onto a wib's own folders and onto the trash, the
// Confirm dialog's flows, the Delete key and the Duplicate dialog.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

constexpr int kYes = 503, kYesToAll = 504, kNo = 505, kStop = 506;

struct Confirms {
    int copy = 0, move = 0, del = 0, overwrite = 0, overNew = 0, delDir = 0;
};

// The host, and wibs opened side by side: A on a folder of drive C:, B on another
// folder of C:, Q on a folder of the scratch drive.
class WibOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.start("kiv.exe"));
        ASSERT_TRUE(host_.waitWindow("kiv"));
        harness::iniRemove(kSuiteIni);
        src_ = harness::scratchDir("wibsops_src");
        dst_ = harness::scratchDir("wibsops_dst");
        qdst_ = wibtest::scratchOnDrive("wibsops_q");
        makeSource();
        makeTarget(dst_);
        makeTarget(qdst_);
    }
    void TearDown() override {
        for (auto& p : wibs_) p->stop();
        host_.stop();
    }

    // Before the wibs start: they read the switches when they are made.
    void setConfirms(const Confirms& c) {
        const std::pair<const char*, int> keys[] = {{"confirmCopy", c.copy},           {"confirmMove", c.move},
                                                    {"confirmDelete", c.del},          {"confirmOverwrite", c.overwrite},
                                                    {"confirmOverNew", c.overNew},     {"confirmDelDir", c.delDir}};
        for (const auto& [key, value] : keys) harness::iniWrite(kSuiteIni, "wibs", key, std::to_string(value));
    }

    // An open wib at x = left; its list's rows found.
    HWND openAt(const std::string& dir, int left, wibtest::ListRows* rows) {
        wibs_.push_back(std::make_unique<harness::Process>());
        const std::string l = std::to_string(left);
        HWND w = wibtest::startWib(*wibs_.back(), "-x " + l + " -y 12 -l " + l + " -t 60 -r 330 -b 400 " + dir);
        EXPECT_TRUE(w) << dir;
        if (!w) return nullptr;
        wibtest::openWib(w);
        *rows = wibtest::findListRows(w);
        EXPECT_TRUE(rows->found()) << dir;
        return w;
    }
    void openAll() {
        a_ = openAt(src_, 20, &aRows_);
        b_ = openAt(dst_, 370, &bRows_);
        q_ = openAt(qdst_, 720, &qRows_);
    }
    DWORD pidOf(HWND w) const {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        return pid;
    }

    // ".." d1 d2 f1.a f2.b f3.c as entries 0 to 5.
    void makeSource() {
        harness::removeTree(src_);
        CreateDirectoryA(src_.c_str(), nullptr);
        CreateDirectoryA((src_ + "\\d1").c_str(), nullptr);
        wibtest::writeTree(src_, {{"d2\\x.t", "x"}, {"d2\\s\\y.t", "yy"}, {"f1.a", "1"}, {"f2.b", "22"}, {"f3.c", "333"}});
    }
    // ".." t1 t2 as entries 0 to 2.
    static void makeTarget(const std::string& dir) {
        harness::removeTree(dir);
        CreateDirectoryA(dir.c_str(), nullptr);
        CreateDirectoryA((dir + "\\t1").c_str(), nullptr);
        CreateDirectoryA((dir + "\\t2").c_str(), nullptr);
    }
    // The folders made anew and every wib reading its directory again.
    void resetFolders() {
        makeSource();
        makeTarget(dst_);
        makeTarget(qdst_);
        for (HWND w : {a_, b_, q_})
            if (w) harness::sendSuite(w, UMC_RELIST, 1);
        harness::pumpFor(550);  // the next click is no half of a double-click
    }

    // A plain click on the first entry, Ctrl-clicks on the others.
    void select(const wibtest::ListRows& rows, const std::vector<int>& entries) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const POINT p = rows.cell(entries[i]);
            harness::mouseMove(p.x, p.y);
            std::optional<wibtest::HeldKeys> ctrl;
            if (i > 0) ctrl.emplace(std::vector<WORD>{VK_CONTROL});
            wibtest::clickHere(0);
            harness::pumpFor(60);
        }
    }

    // A drag with the real mouse; `over` runs while the pointer rests on the target.
    void drag(POINT from, POINT to, int button = 0, bool ctrl = false, const std::function<void()>& over = {}) {
        harness::pumpFor(550);  // the press is no second click of the selecting one
        harness::mouseMove(from.x, from.y);
        wibtest::buttonHere(button, true);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            harness::mouseMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            harness::pumpFor(15);
        }
        harness::pumpFor(100);
        if (over) over();
        std::optional<wibtest::HeldKeys> held;
        if (ctrl) held.emplace(std::vector<WORD>{VK_CONTROL});
        wibtest::buttonHere(button, false);
    }

    // A point of a wib's list below and right of its entries: the wib's own directory.
    static POINT emptyPlace(const wibtest::ListRows& rows) {
        const RECT r = harness::clientRect(rows.list);
        return harness::clientToScreen(rows.list, r.right - 30, r.bottom - 30);
    }

    HWND confirmDialog(HWND wib) const { return harness::findWindow("#32770", pidOf(wib)); }
    // Waits for a shown Confirm dialog of the wib with this caption.
    HWND waitConfirm(HWND wib, const char* caption) const {
        return harness::waitDialog(pidOf(wib), caption, 8000);
    }
    static std::string field(HWND dlg, int id) { return harness::windowText(GetDlgItem(dlg, id)); }
    static void press(HWND dlg, int id) {
        const RECT r = harness::windowRect(GetDlgItem(dlg, id));
        harness::mouseClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Waits for a message box of the wib and answers it with a button.
    bool answerBox(HWND wib, const char* caption, int button, std::string* text = nullptr) const {
        HWND box = harness::waitDialog(pidOf(wib), caption, 8000);
        if (!box) return false;
        if (text) {
            char buffer[1024] = "";
            GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
            *text = buffer;
        }
        PostMessageA(box, WM_COMMAND, button, 0);
        return harness::waitUntil([&] { return !IsWindow(box); });
    }
    bool waitStatusStarts(HWND wib, const std::string& start, int ms = 8000) const {
        return harness::waitUntil([&] { return wibtest::status(wib).rfind(start, 0) == 0; }, ms);
    }

    harness::Process host_;
    std::vector<std::unique_ptr<harness::Process>> wibs_;
    std::string src_, dst_, qdst_;
    HWND a_ = nullptr, b_ = nullptr, q_ = nullptr;
    wibtest::ListRows aRows_, bRows_, qRows_;
};

TEST_F(WibOpsTest, DragsBetweenWibsMoveOnOneDriveAndCopyOtherwise) {
    setConfirms({});
    openAll();
    struct Case {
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
        select(aRows_, c.entries);
        const std::string& target = c.otherDrive ? qdst_ : dst_;
        const wibtest::ListRows& rows = c.otherDrive ? qRows_ : bRows_;
        std::string shown;
        drag(aRows_.cell(c.entries[0]), emptyPlace(rows), c.button, c.ctrl, [&] { shown = wibtest::status(a_); });
        // Ctrl comes down only at the release: synthetic moves drop the modifiers held.
        const std::string verb = c.moves || c.ctrl ? "Move" : "Copy";
        EXPECT_EQ(shown, verb + " to " + wibtest::lowered(target)) << c.name;
        Names expected = {"t1", "t2"};
        expected.insert(expected.end(), c.copied.begin(), c.copied.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(harness::waitUntil([&] { return namesIn(target) == expected; }, 8000))
            << c.name << ": " << ::testing::PrintToString(namesIn(target));
        for (const std::string& name : c.copied)
            EXPECT_EQ(harness::fileExists(src_ + "\\" + name), !c.moves) << c.name << " " << name;
        if (c.otherDrive && c.copied[0] == "d2") {
            EXPECT_EQ(readBytes(target + "\\d2\\s\\y.t"), "yy");
        }
        if (!c.moves) {
            EXPECT_TRUE(waitStatusStarts(a_, "Copied ")) << c.name << ": " << wibtest::status(a_);
        }
        // The target wib reads its directory again.
        const bool tree = c.copied[0] == "d2";
        const std::string listing = std::to_string(3 + tree) + " dirs \x95 " + std::to_string(c.copied.size() - tree) +
                                    " files";
        EXPECT_TRUE(waitStatusStarts(c.otherDrive ? q_ : b_, listing))
            << c.name << ": " << wibtest::status(c.otherDrive ? q_ : b_);
    }
}

}  // namespace
