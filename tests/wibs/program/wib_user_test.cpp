// What a user meets in an open wib: commands that must act on the file the user
// chose even when the listing changes under them, the list keys and the wheel,
// Enter in the bar's boxes, and commands that are not built yet saying so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "suite.h"
#include "suite_facts.h"
#include "wib_fixture.h"

namespace {

using wibtest::keysReach;
using wibtest::lower;
using wibtest::upper;

constexpr int kRenameBox = 103;

// An open wib on a folder of its own holding the files given.
class UserWibTest : public wibtest::ListFolderTest {
protected:
    bool waitTitle(const std::string& dir) const {
        return harness::waitUntil([&] { return harness::windowText(w_) == "Wibs - " + upper(dir); });
    }
    // A press held for a second on an entry opens the rename box over it.
    HWND longPress(int index) {
        harness::pumpFor(550);  // no half of a double-click with the click before
        const POINT p = rows_.cell(index);
        harness::mouseDown(p.x, p.y);
        harness::pumpFor(1000);
        harness::mouseUp(p.x, p.y);
        HWND edit = GetDlgItem(w_, kRenameBox);
        harness::waitUntil([&] { return IsWindowVisible(edit) && wibtest::focusOf(edit) == edit; });
        return edit;
    }
    // Types a new name into the open rename box and leaves it with a click on another entry.
    void renameTo(HWND edit, const std::string& name, int clickAway) {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        harness::typeText(name);
        const POINT away = rows_.cell(clickAway);
        harness::mouseClick(away.x, away.y);
        harness::waitUntil([&] { return !IsWindowVisible(edit); });
        harness::pumpFor(100);
    }
    bool exists(const std::string& name) const { return harness::fileExists(path(name)); }
};

// --- Commands act on the file the user chose --------------------------------------------

TEST_F(UserWibTest, ARenameAfterARescanRenamesTheFileTheBoxWasOpenedFor) {
    file("m.txt");
    file("n.txt");
    ASSERT_TRUE(openOn());
    HWND edit = longPress(4);  // n.txt
    ASSERT_TRUE(IsWindowVisible(edit));
    ASSERT_EQ(harness::windowText(edit), "n.txt");
    // A copy into this directory adds a.txt before it and asks for a relist.
    file("a.txt");
    harness::sendSuite(w_, UMC_RELIST, 1);
    ASSERT_TRUE(IsWindowVisible(edit)) << "n.txt is still there, so its box stays open";
    const RECT box = harness::windowRect(edit);
    const POINT nowAt = rows_.cell(5);
    EXPECT_TRUE(box.top <= nowAt.y && nowAt.y < box.bottom) << "the box follows n.txt to its new row";
    renameTo(edit, "renamed.txt", 1);
    EXPECT_TRUE(exists("renamed.txt"));
    EXPECT_FALSE(exists("n.txt"));
    EXPECT_TRUE(exists("m.txt")) << "the file now where n.txt was is left alone";

    // A rescan that removes the file closes the box and renames nothing.
    edit = longPress(4);  // m.txt
    ASSERT_EQ(harness::windowText(edit), "m.txt");
    DeleteFileA((dir_ + "\\m.txt").c_str());
    harness::sendSuite(w_, UMC_RELIST, 1);
    EXPECT_FALSE(IsWindowVisible(edit));
    EXPECT_TRUE(exists("renamed.txt"));
    EXPECT_TRUE(exists("a.txt"));
}

TEST_F(UserWibTest, ARenameToAPathIsRefusedAndTheFileStaysWhereItIs) {
    file("stay.txt");
    ASSERT_TRUE(openOn());
    for (const char* typed : {"..\\moved.txt", "d1\\moved.txt", "d2/moved.txt"}) {
        HWND edit = longPress(3);
        ASSERT_EQ(harness::windowText(edit), "stay.txt") << typed;
        renameTo(edit, typed, 1);
        EXPECT_TRUE(waitStatus(std::string("Not a file name: ") + typed)) << status();
        EXPECT_TRUE(exists("stay.txt")) << typed;
    }
    EXPECT_FALSE(harness::fileExists(dir_ + "\\..\\moved.txt"));
    EXPECT_FALSE(exists("d1\\moved.txt"));
    EXPECT_FALSE(exists("d2\\moved.txt"));
}

FILETIME stampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void setStamp(const std::string& path, const FILETIME& stamp) {
    HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(f, nullptr, nullptr, &stamp);
    CloseHandle(f);
}

TEST_F(UserWibTest, ASortChangeKeepsTheSelectedEntriesSelected) {
    // By extension b.aaa comes first; by size a.zzz does.
    file("a.zzz", 10);
    file("b.aaa", 30);
    SYSTEMTIME old{2001, 2, 0, 3, 10, 20, 30, 0};
    FILETIME oldStamp;
    SystemTimeToFileTime(&old, &oldStamp);
    for (const char* n : {"a.zzz", "b.aaa"}) setStamp(dir_ + "\\" + n, oldStamp);
    ASSERT_TRUE(openOn());
    const POINT b = rows_.cell(3);
    harness::mouseClick(b.x, b.y);
    ASSERT_TRUE(waitStatus("Selected 0 dirs and 1 files [30 bytes]")) << status();

    PostMessageA(w_, WM_COMMAND, 903, 0);
    HWND dlg = harness::waitDialog(wib_.pid(), "Wibs Settings");
    ASSERT_TRUE(dlg);
    SendMessageA(GetDlgItem(dlg, 117), BM_CLICK, 0, 0);  // "Size"
    SendMessageA(GetDlgItem(dlg, 119), BM_CLICK, 0, 0);  // "&Accept"
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));

    ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w_); }));
    harness::keyPress('T', {VK_CONTROL, VK_SHIFT});
    ASSERT_TRUE(harness::waitUntil([&] { return status().rfind("3 dirs \x95 2 files", 0) == 0; })) << status();
    const FILETIME a = stampOf(dir_ + "\\a.zzz"), bb = stampOf(dir_ + "\\b.aaa");
    EXPECT_EQ(CompareFileTime(&a, &oldStamp), 0) << "a.zzz was not selected";
    EXPECT_NE(CompareFileTime(&bb, &oldStamp), 0) << "b.aaa was";
}

// --- The keys users expect ------------------------------------------------------------------

// The fixture's files f1.a .. f5.e (entries 3 to 7) have sizes 1, 2, 4, 8 and 16, so the
// byte count tells which of them are selected.
TEST_F(UserWibTest, TheKeysMoveTheFocusSelectAndOpen) {
    const char* names[] = {"f1.a", "f2.b", "f3.c", "f4.d", "f5.e"};
    for (int i = 0; i < 5; ++i) file(names[i], size_t{1} << i);
    ASSERT_TRUE(openOn());
    ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w_); }));
    struct Step {
        WORD key;
        bool shift;
        const char* status;  // after the step; null: unchanged
    } steps[] = {
        {VK_DOWN, false, nullptr},  // the focus comes to ".."
        {VK_DOWN, false, nullptr},
        {VK_DOWN, false, nullptr},
        {VK_DOWN, false, nullptr},  // f1.a
        {VK_SPACE, false, "Selected 0 dirs and 1 files [1 bytes]"},
        {VK_DOWN, true, "Selected 0 dirs and 2 files [3 bytes]"},
        {VK_DOWN, true, "Selected 0 dirs and 3 files [7 bytes]"},
        {VK_SPACE, false, "Selected 0 dirs and 2 files [3 bytes]"},  // f3.c off again
        {VK_END, false, nullptr},                                    // f5.e
        {VK_UP, true, "Selected 0 dirs and 4 files [27 bytes]"},     // f5.e and f4.d
        {VK_HOME, false, nullptr},
        {VK_SPACE, false, nullptr},  // ".." is never selected
        {VK_DOWN, false, nullptr},
        {VK_SPACE, false, "Selected 1 dirs and 4 files [27 bytes]"},  // d1
    };
    for (const Step& s : steps) {
        const std::string before = status();
        if (s.shift)
            harness::keyPress(s.key, {VK_SHIFT});
        else
            harness::keyPress(s.key);
        harness::pumpFor(100);
        EXPECT_TRUE(waitStatus(s.status ? s.status : before)) << s.key << ": " << status();
    }
    harness::screenshot("wibs_keys_focus", w_);
    harness::keyPress(VK_RETURN);  // opens d1, as a double-click does
    EXPECT_TRUE(waitTitle(dir_ + "\\d1")) << harness::windowText(w_);
    harness::keyPress(VK_HOME);
    harness::keyPress(VK_RETURN);  // ".." goes back up
    EXPECT_TRUE(waitTitle(dir_)) << harness::windowText(w_);
}

// Directories only: the drop highlight tells which entry a point of the list shows.
class UserWibScrollTest : public UserWibTest {
protected:
    void SetUp() override {
        UserWibTest::SetUp();
        for (int i = 3; i < 60; ++i) CreateDirectoryA((dir_ + "\\e" + std::to_string(100 + i)).c_str(), nullptr);
        ASSERT_TRUE(openOn());
        list_ = rows_.list;
        ASSERT_TRUE(harness::waitUntil([&] { return keysReach(w_); }));
    }
    // The entry shown at a point of the list, and at its top-left.
    int entryAt(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(list_, &p);
        harness::sendSuite(w_, UMC_HILITE_AT, SuitePackPoint(p));
        const int index = harness::sendSuite(w_, UMC_GET_HILITE);
        harness::sendSuite(w_, UMC_CLEAR_HILITE);
        return index;
    }
    int topLeft() const { return entryAt(8, 8); }
    // Entry i of the list is d1, d2 or e(100 + i).
    std::string nameOf(int index) const {
        return std::string(index <= 2 ? "d" : "e") + std::to_string(index <= 2 ? index : 100 + index);
    }
    void wheel(int notches) {
        const POINT p = harness::clientToScreen(list_, 40, 40);
        harness::mouseMove(p.x, p.y);
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = MOUSEEVENTF_WHEEL;
        in.mi.mouseData = static_cast<DWORD>(-notches * WHEEL_DELTA);
        SendInput(1, &in, sizeof in);
        harness::pumpFor(150);
    }

    HWND list_ = nullptr;
};

TEST_F(UserWibScrollTest, TheFocusScrollsIntoViewAndTheWheelScrolls) {
    // Column mode: the entry at the top of the second column is the number of rows.
    ASSERT_EQ(topLeft(), 0);
    const RECT client = harness::clientRect(list_);
    int rows = 0;
    for (int x = 8; x < client.right && rows == 0; ++x) rows = std::max(entryAt(x, 8), 0);
    ASSERT_GT(rows, 1);

    harness::keyPress(VK_END);
    EXPECT_TRUE(harness::waitUntil([&] { return topLeft() > 0; })) << "the last entry is brought into view";
    harness::screenshot("wibs_keys_end", w_);
    harness::keyPress(VK_HOME);
    EXPECT_TRUE(harness::waitUntil([&] { return topLeft() == 0; }));
    wheel(1);
    EXPECT_EQ(topLeft(), rows) << "a notch is a column";
    wheel(-1);
    EXPECT_EQ(topLeft(), 0);
    // Right moves the focus a column on; Enter opens the entry there.
    harness::keyPress(VK_RIGHT);
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(waitTitle(dir_ + "\\" + nameOf(rows))) << harness::windowText(w_);
    PostMessageA(w_, WM_COMMAND, 901, 0);  // back to the parent
    ASSERT_TRUE(waitTitle(dir_));

    // Detail mode: a notch is the platform's number of wheel lines, a page the rows shown less one.
    SendMessageA(w_, WM_COMMAND, 952, 0);
    ASSERT_EQ(topLeft(), 0);
    int shown = 0;
    for (int y = 8; y < client.bottom; ++y) shown = std::max(shown, entryAt(8, y) + 1);
    ASSERT_GT(shown, 2);
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    wheel(1);
    EXPECT_EQ(topLeft(), static_cast<int>(lines));
    wheel(-1);
    EXPECT_EQ(topLeft(), 0);
    harness::keyPress(VK_HOME);
    harness::keyPress(VK_NEXT);
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(waitTitle(dir_ + "\\" + nameOf(shown - 1))) << harness::windowText(w_);
}

TEST_F(UserWibTest, EnterInTheFilterAndPathBoxesAppliesThem) {
    file("x.c", 4);
    file("y.h", 8);
    ASSERT_TRUE(openOn());
    HWND bar = harness::child(w_, "ButtonBar");
    HWND filter = GetDlgItem(bar, 108), path = GetDlgItem(bar, 109);
    auto typeAndEnter = [&](HWND edit, const std::string& text) {
        harness::pumpFor(550);
        const RECT r = harness::windowRect(edit);
        harness::mouseClick(r.left + 5, r.top + 5);
        ASSERT_TRUE(harness::waitUntil([&] { return wibtest::focusOf(edit) == edit; })) << "the box has the focus";
        SendMessageA(edit, EM_SETSEL, 0, -1);
        harness::typeText(text);
        harness::keyPress(VK_RETURN);
    };
    typeAndEnter(filter, "*.c");
    EXPECT_TRUE(harness::waitUntil([&] { return status().rfind("3 dirs \x95 1 files [4 bytes]", 0) == 0; }))
        << status();
    EXPECT_EQ(wibtest::focusOf(w_), w_) << "the keys are the list's again";
    typeAndEnter(path, lower(dir_) + "\\d2");
    EXPECT_TRUE(waitTitle(dir_ + "\\d2")) << harness::windowText(w_);
    EXPECT_EQ(wibtest::focusOf(w_), w_);
}

// --- What a user sees -------------------------------------------------------------------

TEST_F(UserWibTest, NamesWithTailsBelowTheLineAreShownWhole) {
    for (const char* n : {"gypsy_jig.doc", "quippy.jpg", "yoga_pq.txt", "jumpy_quay.gif", "puppy.py", "plain.txt"})
        file(n);
    ASSERT_TRUE(openOn());
    harness::pumpFor(200);
    harness::screenshot("wibs_descenders", w_);
    SendMessageA(w_, WM_COMMAND, 952, 0);  // detail mode draws them in the same rows
    harness::pumpFor(200);
    harness::screenshot("wibs_descenders_detail", w_);
    EXPECT_EQ(status().rfind("3 dirs \x95 6 files", 0), 0u) << status();
}

// The frame whose top line runs above a check box: the smallest frame of the dialog
// (a child without an id) that holds the box.
RECT frameRound(HWND dlg, HWND box) {
    const RECT b = harness::windowRect(box);
    RECT best{0, 0, 0, 0};
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) != 0xFFFF && GetDlgCtrlID(c) != -1) continue;
        const RECT r = harness::windowRect(c);
        const bool holds = r.left <= b.left && r.top <= b.top && b.right <= r.right && b.bottom <= r.bottom;
        if (holds && (best.right == 0 ||
                      (r.right - r.left) * (r.bottom - r.top) < (best.right - best.left) * (best.bottom - best.top)))
            best = r;
    }
    return best;
}

TEST_F(UserWibTest, TheSettingsDialogsFramesAreDrawnWhole) {
    ASSERT_TRUE(openOn());
    PostMessageA(w_, WM_COMMAND, 903, 0);
    HWND dlg = harness::waitDialog(wib_.pid(), "Wibs Settings");
    ASSERT_TRUE(dlg);
    harness::bringToFront(dlg);
    harness::pumpFor(300);
    harness::screenshot("wibs_settings_frames", dlg);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // The first box of each row of frames: "Confirm copy" and "Show colour", "Sort", "Size".
    for (int id : {124, 130, 114, 110}) {
        const RECT f = frameRound(dlg, GetDlgItem(dlg, id));
        ASSERT_GT(f.right, f.left) << id;
        // The top line is the row near the frame's top with the most of the shadow colour;
        // it runs unbroken from one side to the other.
        HDC screen = GetDC(nullptr);
        int lineY = -1, most = 0;
        for (int y = f.top; y < f.top + 12; ++y) {
            int n = 0;
            for (int x = f.left + 2; x < f.right - 2; ++x) n += GetPixel(screen, x, y) == shadow;
            if (n > most) most = n, lineY = y;
        }
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(most, f.right - f.left - 4) << "frame round " << id << ", line at " << lineY - f.top;
    }
    SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
}

// The faces of a chooser's face list, read with the W call (another process's list).
std::vector<std::wstring> facesOf(HWND chooser) {
    HWND faces = GetDlgItem(chooser, 0x470);
    std::vector<std::wstring> out;
    const LRESULT n = SendMessageW(faces, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        WCHAR face[LF_FACESIZE] = L"";
        if (SendMessageW(faces, CB_GETLBTEXTLEN, i, 0) < LF_FACESIZE)
            SendMessageW(faces, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(face));
        out.push_back(face);
    }
    return out;
}

TEST_F(UserWibTest, TheFontChooserOpensOnTheListFontAndOkKeepsIt) {
    struct Case {
        const char* face;     // the list font saved
        const char* opensOn;  // the face the chooser shows; null: any face but a vertical one
    } cases[] = {{"Arial", "Arial"}, {"Nosuch Face", nullptr}};
    for (const Case& c : cases) {
        harness::iniRemove(kSuiteIni);
        harness::iniWrite(kSuiteIni, "wibs", "fontName", c.face);
        ASSERT_TRUE(openOn()) << c.face;
        PostMessageA(w_, WM_COMMAND, 903, 0);
        HWND dlg = harness::waitDialog(wib_.pid(), "Wibs Settings");
        ASSERT_TRUE(dlg);
        PostMessageA(GetDlgItem(dlg, 121), BM_CLICK, 0, 0);  // "&Font ..."
        HWND chooser = harness::waitDialog(wib_.pid(), "Font");
        ASSERT_TRUE(chooser);
        harness::pumpFor(200);
        const std::vector<std::wstring> faces = facesOf(chooser);
        EXPECT_GT(faces.size(), 3u);
        for (const std::wstring& f : faces) {
            EXPECT_NE(f.substr(0, 1), L"@") << "no vertical faces";
            EXPECT_NE(f, L"Wingdings") << "no faces without Latin letters";
            EXPECT_NE(f, L"Symbol");
        }
        const std::string shown = harness::windowText(GetDlgItem(chooser, 0x470));
        if (c.opensOn) {
            EXPECT_EQ(shown, c.opensOn);
            EXPECT_EQ(harness::windowText(GetDlgItem(chooser, 0x472)), "11") << "-15 pixels at 96 dpi";
            harness::screenshot("wibs_font_chooser", chooser);
        } else {
            EXPECT_FALSE(shown.empty());
            EXPECT_NE(shown.substr(0, 1), "@") << shown;
        }
        PostMessageA(chooser, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(chooser); }));
        SendMessageA(GetDlgItem(dlg, 119), BM_CLICK, 0, 0);  // "&Accept" writes the settings
        ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
        // Written, key by key, once the dialog has ended.
        auto saved = [](const char* key) { return harness::iniRead(kSuiteIni, "wibs", key); };
        const std::string face = c.opensOn ? c.opensOn : shown;
        EXPECT_TRUE(harness::waitUntil([&] { return saved("rgbNormal") != "" && saved("fontName") == face; }))
            << saved("fontName");
        if (c.opensOn) {
            EXPECT_EQ(saved("fontHeight"), "-15");
            EXPECT_EQ(saved("fontWeight"), "400");
        }
        wib_.stop();
    }
}

}  // namespace
