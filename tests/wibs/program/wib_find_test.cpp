// File find in a running wib beside the host stand-in, with real keys and clicks:
// the File Find dialog's buttons and fields, the match that shows the found file
// alone selected in its directory, "&Next" to the end, "Set &Dir", and a find and a
// copy running in one wib at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk.h"
#include "harness.h"
#include "suite.h"
#include "suite_facts.h"
#include "wib_fixture.h"

namespace {

using wibtest::lowered;
using wibtest::upper;
using Paths = std::vector<std::string>;

constexpr int kFrom = 601, kSpec = 602, kFind = 603, kNext = 604, kSetDir = 605, kFound = 606, kStop = 2, kHelp = 121;
constexpr int kDuplicateSource = 601;

class WibFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::iniRemove(kSuiteIni);
        ASSERT_TRUE(host_.start("kiv.exe"));
        ASSERT_TRUE(host_.waitWindow("kiv"));
        root_ = wibtest::scratchOnDrive("wibsfind");
        // ".." a c as entries 0 to 2, then z.dat and top.txt (sorted by extension).
        wibtest::writeTree(root_, {{"top.txt", "1"},
                                   {"z.dat", "22"},
                                   {"a\\one.txt", "3"},
                                   {"a\\two.dat", "4"},
                                   {"a\\b\\three.txt", "5"},
                                   {"a\\b\\Four.TXT", "6"},
                                   {"c\\five.txt", "7"}});
        wibtest::filesInWalkOrder(root_, &walk_);
    }
    void TearDown() override {
        wib_.stop();
        host_.stop();
        harness::removeTree(root_);
    }

    // The files of the tree whose lower-cased names end in suffix, lower-cased, in walk order.
    Paths walked(const std::string& suffix) const {
        Paths out;
        for (const std::string& p : walk_) {
            const std::string l = lowered(p);
            if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(l);
        }
        return out;
    }

    bool openOn(const std::string& dir) {
        w_ = wibtest::startWib(wib_, "-x 100 -y 50 -l 60 -t 60 -r 330 -b 400 " + dir);
        if (!w_) return false;
        wibtest::openWib(w_);
        rows_ = wibtest::findListRows(w_);
        return rows_.found();
    }
    // Ctrl+F typed to the wib, and the dialog it opens.
    HWND openFind() {
        EXPECT_TRUE(harness::waitUntil([&] { return wibtest::keysReach(w_); }));
        harness::keyPress('F', {VK_CONTROL});
        HWND dlg = harness::waitDialog(wib_.pid(), "File Find");
        EXPECT_TRUE(dlg);
        if (dlg) harness::waitUntil([&] { return GetForegroundWindow() == dlg; });
        return dlg;
    }

    static std::string field(HWND dlg, int id) { return harness::windowText(GetDlgItem(dlg, id)); }
    // "&Find", "&Next" and "Set &Dir": a letter each when enabled.
    static std::string buttons(HWND dlg) {
        std::string s;
        for (auto [id, letter] : {std::pair{kFind, 'F'}, std::pair{kNext, 'N'}, std::pair{kSetDir, 'D'}})
            s += IsWindowEnabled(GetDlgItem(dlg, id)) ? letter : '-';
        return s;
    }
    static bool focusedOn(HWND dlg, int id) { return wibtest::focusOf(dlg) == GetDlgItem(dlg, id); }
    // Clicks into a field and types its new text over the old.
    static void typeInto(HWND dlg, int id, const std::string& text) {
        wibtest::pressButton(dlg, id);
        ASSERT_TRUE(harness::waitUntil([&] { return focusedOn(dlg, id); }));
        SendDlgItemMessageA(dlg, id, EM_SETSEL, 0, -1);
        harness::typeText(text);
        ASSERT_TRUE(harness::waitUntil([&] { return field(dlg, id) == text; })) << field(dlg, id);
    }
    bool waitFound(HWND dlg, const std::string& path) const {
        return harness::waitUntil([&] { return field(dlg, kFound) == path && buttons(dlg) == "FND"; }, 8000);
    }
    std::string title() const { return harness::windowText(w_); }
    static std::string dirOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

    // The Duplicate command offers the only selected file, and nothing when there is none
    // or more than one: its Source field names the selection.
    std::string onlySelected() {
        PostMessageA(w_, WM_COMMAND, 907, 0);
        HWND dup = harness::waitDialog(wib_.pid(), "Duplicate File", 3000);
        if (!dup) return "<no single file selected>";
        const std::string source = field(dup, kDuplicateSource);
        PostMessageA(dup, WM_COMMAND, IDCANCEL, 0);
        harness::waitUntil([&] { return !IsWindow(dup); });
        return source;
    }

    harness::Process host_, wib_;
    std::string root_;
    Paths walk_;
    HWND w_ = nullptr;
    wibtest::ListRows rows_;
};

TEST_F(WibFindTest, OpeningAndAnEmptySpecThatOnlyFocusesTheSpecField) {
    ASSERT_TRUE(openOn(root_));
    HWND dlg = openFind();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(field(dlg, kFrom), upper(root_) + "\\");
    EXPECT_EQ(field(dlg, kSpec), "");
    EXPECT_EQ(field(dlg, kFound), "");
    EXPECT_EQ(buttons(dlg), "F-D");
    EXPECT_TRUE(focusedOn(dlg, kSpec));

    // Tab to "&Find" and press it with the space bar: the keys are the dialog's.
    harness::keyPress(VK_TAB);
    ASSERT_TRUE(harness::waitUntil([&] { return focusedOn(dlg, kFind); }));
    harness::keyPress(VK_SPACE);
    EXPECT_TRUE(harness::waitUntil([&] { return focusedOn(dlg, kSpec); })) << "the focus goes back to the spec";
    EXPECT_EQ(buttons(dlg), "F-D");
    EXPECT_EQ(field(dlg, kFound), "");
    EXPECT_EQ(title(), "Wibs - " + upper(root_));
    harness::screenshot("wibs_find_dialog", dlg);

    // The scratch prefix has no help file: "&Help" says so rather than waiting on one.
    wibtest::pressButton(dlg, kHelp);
    EXPECT_TRUE(harness::waitUntil([&] { return wibtest::status(w_) == "Help file wibshep.hlp not found"; }))
        << wibtest::status(w_);
    EXPECT_TRUE(IsWindow(dlg));
}

TEST_F(WibFindTest, NamesAreComparedInLowerCase) {
    ASSERT_TRUE(openOn(root_));
    HWND dlg = openFind();
    ASSERT_TRUE(dlg);
    const Paths txt = walked(".txt");
    ASSERT_EQ(txt.size(), 5u);
    typeInto(dlg, kSpec, "*.TXT");
    harness::keyPress(VK_RETURN);
    // The search ends at once: nothing matches an upper-case pattern, not even Four.TXT.
    ASSERT_TRUE(harness::waitUntil([&] { return buttons(dlg) == "F-D"; }));
    harness::pumpFor(500);
    EXPECT_EQ(buttons(dlg), "F-D");
    EXPECT_EQ(field(dlg, kFound), "");
    EXPECT_EQ(title(), "Wibs - " + upper(root_)) << "the wib stays where it was";

    typeInto(dlg, kSpec, "*.txt");
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(waitFound(dlg, txt[0])) << field(dlg, kFound);
    EXPECT_EQ(title(), "Wibs - " + upper(dirOf(txt[0])));
}

TEST_F(WibFindTest, AMatchSelectsOnlyTheFoundFileAndNextGoesOnToTheEnd) {
    ASSERT_TRUE(openOn(root_));
    // A selection beside the file the search finds first in the wib's own directory.
    const POINT zdat = rows_.cell(3);
    harness::mouseClick(zdat.x, zdat.y);
    ASSERT_TRUE(harness::waitUntil([&] { return wibtest::status(w_) == "Selected 0 dirs and 1 files [2 bytes]"; }))
        << wibtest::status(w_);
    ASSERT_EQ(onlySelected(), upper(root_) + "\\z.dat");

    HWND dlg = openFind();
    ASSERT_TRUE(dlg);
    typeInto(dlg, kSpec, "*.txt");
    wibtest::pressButton(dlg, kFind);
    const Paths txt = walked(".txt");
    for (size_t i = 0; i < txt.size(); ++i) {
        const std::string& path = txt[i];
        ASSERT_TRUE(waitFound(dlg, path)) << i << ": " << field(dlg, kFound) << " " << buttons(dlg);
        EXPECT_EQ(title(), "Wibs - " + upper(dirOf(path)));
        if (i == 0) {
            harness::pumpFor(300);
            harness::screenshot("wibs_find_match");
        }
        // "&Next", pressed, was disabled while the search stepped: the focus it gave up comes back to it.
        if (i > 0) {
            EXPECT_TRUE(focusedOn(dlg, kNext)) << i;
        }
        EXPECT_EQ(onlySelected(), upper(dirOf(path)) + path.substr(path.rfind('\\'))) << path;
        wibtest::pressButton(dlg, kNext);
    }
    // No further match: the walk ends, the wib stays at the last one.
    EXPECT_TRUE(harness::waitUntil([&] { return buttons(dlg) == "F-D"; }, 8000)) << buttons(dlg);
    EXPECT_EQ(title(), "Wibs - " + upper(dirOf(txt.back())));
    EXPECT_EQ(onlySelected(), upper(dirOf(txt.back())) + txt.back().substr(txt.back().rfind('\\')));
}

TEST_F(WibFindTest, SetDirGoesToTheFindFromTextAndARootKeepsItsBackslash) {
    ASSERT_TRUE(openOn(root_));
    HWND dlg = openFind();
    ASSERT_TRUE(dlg);
    // At a match first: "Set &Dir" ends the walk.
    typeInto(dlg, kSpec, "five.txt");
    harness::keyPress(VK_RETURN);
    ASSERT_TRUE(waitFound(dlg, lowered(root_) + "\\c\\five.txt"));
    const std::string drive = harness::scratchDrive();
    struct Case {
        std::string typed;
        std::string shown;  // "Find from:" afterwards
        std::string title;
    } cases[] = {
        {drive + "\\", drive + "\\", "Wibs - " + drive + "\\"},
        {lowered(root_) + "\\a\\", upper(root_) + "\\A\\", "Wibs - " + upper(root_) + "\\A"},
        {root_ + "\\a\\b", upper(root_) + "\\A\\B\\", "Wibs - " + upper(root_) + "\\A\\B"},
        {root_ + "\\missing", upper(root_) + "\\A\\B\\", "Wibs - " + upper(root_) + "\\A\\B"},
    };
    for (const Case& c : cases) {
        typeInto(dlg, kFrom, c.typed);
        wibtest::pressButton(dlg, kSetDir);
        EXPECT_TRUE(harness::waitUntil([&] { return field(dlg, kFrom) == c.shown && title() == c.title; }))
            << c.typed << ": " << field(dlg, kFrom) << " / " << title();
        EXPECT_EQ(buttons(dlg), "F-D") << c.typed;
    }
    // The next search starts from the text shown.
    typeInto(dlg, kSpec, "three.txt");
    wibtest::pressButton(dlg, kFind);
    EXPECT_TRUE(waitFound(dlg, lowered(root_) + "\\a\\b\\three.txt")) << field(dlg, kFound);
}

TEST_F(WibFindTest, KeysReachTheDialogAndEscOrStopClosesIt) {
    ASSERT_TRUE(openOn(root_));
    HWND dlg = openFind();
    ASSERT_TRUE(dlg);
    harness::typeText("one.txt");
    harness::keyPress(VK_RETURN);
    ASSERT_TRUE(waitFound(dlg, lowered(root_) + "\\a\\one.txt")) << field(dlg, kFound);
    harness::keyPress('N', {VK_MENU});
    EXPECT_TRUE(harness::waitUntil([&] { return buttons(dlg) == "F-D"; })) << "one match only: the end";
    harness::keyPress(VK_ESCAPE);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); })) << "Esc closes the dialog";

    // The wib knows it is gone: Ctrl+F makes a new one, which "&Stop" closes.
    HWND again = openFind();
    ASSERT_TRUE(again);
    EXPECT_NE(again, dlg);
    EXPECT_EQ(field(again, kFrom), upper(root_) + "\\A\\");
    wibtest::pressButton(again, kStop);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(again); }));
    EXPECT_TRUE(openFind()) << "and again";
}

TEST_F(WibFindTest, TextsThatDoNotFitAreRefusedNotCut) {
    ASSERT_TRUE(openOn(root_));
    HWND dlg = openFind();
    ASSERT_TRUE(dlg);
    // Typing stops at the limits.
    typeInto(dlg, kSpec, std::string(80, 'x'));
    harness::typeText("yz");
    harness::pumpFor(200);
    EXPECT_EQ(field(dlg, kSpec), std::string(80, 'x'));
    // A longer text put there some other way is refused as a whole.
    const std::string longFrom = root_ + "\\" + std::string(79 - root_.size(), 'a') + "\\c";
    SetDlgItemTextA(dlg, kFrom, longFrom.c_str());
    wibtest::pressButton(dlg, kFind);
    // The message box has the dialog's caption.
    HWND box = nullptr;
    harness::waitUntil([&] {
        for (HWND b = FindWindowExA(nullptr, nullptr, "#32770", "File Find"); b;
             b = FindWindowExA(nullptr, b, "#32770", "File Find"))
            if (b != dlg && IsWindowVisible(b)) box = b;
        return box != nullptr;
    });
    ASSERT_TRUE(box) << "a message says so";
    char text[256] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "\"Find from:\" takes at most 79 characters.");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(box); }));
    EXPECT_EQ(buttons(dlg), "F-D") << "nothing was searched";
    EXPECT_EQ(field(dlg, kFound), "");
    EXPECT_EQ(title(), "Wibs - " + upper(root_));
}

TEST_F(WibFindTest, AFindAndACopyInOneWibEachKeepTheirOwnWalk) {
    harness::iniWrite(kSuiteIni, "wibs", "confirmCopy", "1");
    // ".." d1 d2 as entries 0 to 2; d2 is copied into d1 while the find runs.
    const std::string here = wibtest::scratchOnDrive("wibsfindcp");
    CreateDirectoryA((here + "\\d1").c_str(), nullptr);
    wibtest::writeTree(here, {{"d2\\x.t", "x"}, {"d2\\s\\y.t", "yy"}, {"d2\\s\\z.t", "zzz"}, {"f.a", "f"}});
    ASSERT_TRUE(openOn(here));
    wibtest::selectEntries(rows_, {2});
    wibtest::dragTo(rows_.cell(2), rows_.cell(1), 2);  // the middle button copies
    HWND confirm = harness::waitDialog(wib_.pid(), "Confirm Copy", 8000);
    ASSERT_TRUE(confirm);

    HWND dlg = openFind();
    ASSERT_TRUE(dlg);
    typeInto(dlg, kFrom, root_);
    typeInto(dlg, kSpec, "*.txt");
    wibtest::pressButton(dlg, kFind);
    const Paths txt = walked(".txt");
    Paths found;
    // A copy step between every two matches, until the copy has done its three files.
    for (size_t i = 0; i < txt.size(); ++i) {
        ASSERT_TRUE(waitFound(dlg, txt[i])) << i << ": " << field(dlg, kFound);
        found.push_back(field(dlg, kFound));
        if (i < 3) {
            wibtest::pressButton(confirm, 503);  // "&Yes" to the pair shown
            const std::string copied = here + "\\d1\\d2";
            const size_t done = i + 1;
            EXPECT_TRUE(harness::waitUntil([&] {
                Paths files;
                wibtest::filesInWalkOrder(copied, &files);
                return files.size() == done;
            })) << i;
        }
        if (i == 2) {
            EXPECT_TRUE(harness::waitUntil([&] { return wibtest::status(w_).rfind("Copied 6 bytes", 0) == 0; }))
                << wibtest::status(w_);
        }
        wibtest::pressButton(dlg, kNext);
    }
    EXPECT_TRUE(harness::waitUntil([&] { return buttons(dlg) == "F-D"; }, 8000));
    EXPECT_EQ(found, txt) << "the copy moved the find's walk nowhere";
    EXPECT_EQ(wibtest::readBytes(here + "\\d1\\d2\\x.t"), "x");
    EXPECT_EQ(wibtest::readBytes(here + "\\d1\\d2\\s\\y.t"), "yy");
    EXPECT_EQ(wibtest::readBytes(here + "\\d1\\d2\\s\\z.t"), "zzz");
    EXPECT_FALSE(IsWindowVisible(confirm)) << "the copy has ended";
    harness::removeTree(here);
}

}  // namespace
