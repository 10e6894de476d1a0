// The attribute dialogs of a running wib, driven as a user drives them: the file
// information popup of a right click on a file, closed by Esc or a button released
// on it, and the group attributes of the selected files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "suite_facts.h"
#include "wib_fixture.h"

namespace {

constexpr int kReadOnlyBox = 301, kHiddenBox = 302, kSystemBox = 303, kArchiveBox = 304;
constexpr int kNameText = 305, kSizeText = 306, kDateText = 307, kTimeText = 308, kProgramText = 310;
constexpr int kViewButton = 311;
constexpr int kAccept = 200;

constexpr DWORD kShownBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The file information popup of a process: the shown dialog with the "View ..." button.
HWND findPopup(DWORD pid) {
    for (HWND w = FindWindowA("#32770", nullptr); w; w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w) && GetDlgItem(w, kViewButton)) return w;
    }
    return nullptr;
}

POINT centreOf(HWND window) {
    const RECT r = harness::windowRect(window);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void clickOn(HWND window, int button = 0) {
    const POINT p = centreOf(window);
    harness::mouseClick(p.x, p.y, button);
}

// A shown top-level window that the window owns.
HWND ownedBy(HWND owner) {
    struct Search {
        HWND owner, found;
    } search{owner, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == s->owner) s->found = w;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool checked(HWND dlg, int id) { return SendMessageA(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The listing holds hidden and system files, so that they stay in view when they get the bits.
class AttribsWibTest : public wibtest::ListFolderTest {
protected:
    void SetUp() override {
        ListFolderTest::SetUp();
        harness::iniWrite(kSuiteIni, "wibs", "scanAttrib", "7");
    }
    void TearDown() override {
        ListFolderTest::TearDown();
        // Read-only files would keep the next run from clearing the folder.
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA(path("*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            SetFileAttributesA(path(found.cFileName).c_str(), FILE_ATTRIBUTE_NORMAL);
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    void fileWith(const std::string& name, size_t size, DWORD attribs) {
        file(name, size);
        SetFileAttributesA(path(name).c_str(), attribs);
    }
    DWORD attribsOf(const std::string& name) const { return GetFileAttributesA(path(name).c_str()) & kShownBits; }
    // A right click on entry `index`; the popup it opened, in front.
    HWND openPopup(int index) {
        harness::pumpFor(550);  // no half of a double-click with a click before
        const POINT p = rows_.cell(index);
        harness::mouseClick(p.x, p.y, 1);
        HWND popup = nullptr;
        harness::waitUntil([&] { return (popup = findPopup(wib_.pid())) != nullptr; });
        if (popup) harness::waitUntil([&] { return GetForegroundWindow() == popup; }, 2000);
        return popup;
    }
    // A point of the popup away from its boxes and its button: its frame.
    void releaseOnPopup(HWND popup, int button) {
        const RECT r = harness::windowRect(popup);
        harness::mouseClick(r.left + 2, r.bottom - 3, button);
    }
    bool waitClosed(HWND popup) const {
        return harness::waitUntil([&] { return !IsWindow(popup) || !IsWindowVisible(popup); });
    }

};

void setStamp(const std::string& path, WORD dosDate, WORD dosTime) {
    FILETIME local, utc;
    DosDateTimeToFileTime(dosDate, dosTime, &local);
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(f, nullptr, nullptr, &utc);
    CloseHandle(f);
}

// --- The file information popup -----------------------------------------------------------

TEST_F(AttribsWibTest, ThePopupShowsTheFileItsStampAndItsBoxesWithoutAFrameOfThePlatforms) {
    fileWith("stamp.txt", 1234, FILE_ATTRIBUTE_READONLY);
    // 7 March 1994, 14:25:58: the packed time keeps 29 two-second steps.
    setStamp(path("stamp.txt"), (14 << 9) | (3 << 5) | 7, (14 << 11) | (25 << 5) | 29);
    ASSERT_TRUE(openOn());
    HWND popup = openPopup(3);
    ASSERT_TRUE(popup);
    EXPECT_EQ(harness::windowText(GetDlgItem(popup, kNameText)), "stamp.txt");
    EXPECT_EQ(harness::windowText(GetDlgItem(popup, kSizeText)), "1234 bytes");
    EXPECT_EQ(harness::windowText(GetDlgItem(popup, kDateText)), "07-03-1994");
    EXPECT_EQ(harness::windowText(GetDlgItem(popup, kTimeText)), "14:25:58");
    EXPECT_EQ(harness::windowText(GetDlgItem(popup, kViewButton)), "View ...");
    EXPECT_TRUE(checked(popup, kReadOnlyBox));
    EXPECT_FALSE(checked(popup, kHiddenBox));
    EXPECT_FALSE(checked(popup, kSystemBox));
    const LONG_PTR style = GetWindowLongPtrA(popup, GWL_STYLE), ex = GetWindowLongPtrA(popup, GWL_EXSTYLE);
    EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME)) << std::hex << style;
    EXPECT_FALSE(ex & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)) << std::hex << ex;
    // It opens where the button was released.
    const POINT at = rows_.cell(3);
    const RECT r = harness::windowRect(popup);
    EXPECT_TRUE(r.left <= at.x + 1 && at.x <= r.right && r.top <= at.y + 1 && at.y <= r.bottom);
    harness::pumpFor(200);
    harness::screenshot("wibs_attribs_popup", popup);

    // "View ..." opens the viewer over the popup, which stays open behind it.
    clickOn(GetDlgItem(popup, kViewButton));
    HWND viewer = nullptr;
    ASSERT_TRUE(harness::waitUntil([&] { return (viewer = ownedBy(popup)) != nullptr; }));
    PostMessageA(viewer, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(viewer); }));
    EXPECT_TRUE(IsWindowVisible(popup));
    harness::bringToFront(popup);

    // Esc without a change: nothing is written.
    harness::keyPress(VK_ESCAPE);
    ASSERT_TRUE(waitClosed(popup));
    EXPECT_EQ(attribsOf("stamp.txt"), DWORD{FILE_ATTRIBUTE_READONLY});
}

TEST_F(AttribsWibTest, TheProgramIsTheOneThatOpensTheFileOrTheFilesOwnName) {
    // A program opens itself; nothing opens an unknown extension.
    CopyFileA((harness::binDir() + "\\tallo.exe").c_str(), path("TOOL.EXE").c_str(), FALSE);
    file("plain.qqz");
    ASSERT_TRUE(openOn());
    const struct {
        int index;
        const char* name;
        const char* program;
    } cases[] = {
        {3, "tool.exe", "tool.exe"},
        {4, "plain.qqz", "plain.qqz"},
    };
    for (const auto& c : cases) {
        HWND popup = openPopup(c.index);
        ASSERT_TRUE(popup) << c.name;
        EXPECT_EQ(harness::windowText(GetDlgItem(popup, kNameText)), c.name);
        EXPECT_EQ(harness::windowText(GetDlgItem(popup, kProgramText)), c.program);
        if (c.index == 3) {
            harness::pumpFor(200);
            harness::screenshot("wibs_attribs_popup_program", popup);
        }
        harness::keyPress(VK_ESCAPE);
        ASSERT_TRUE(waitClosed(popup)) << c.name;
    }
}

TEST_F(AttribsWibTest, EscOrAButtonReleasedOnThePopupAppliesTheBoxes) {
    file("a.txt");
    file("b.txt");
    file("c.txt");
    ASSERT_TRUE(openOn());
    enum class Close { Esc, LeftRelease, RightRelease };
    const struct {
        int index;
        const char* name;
        int box;
        Close close;
        DWORD expected;
    } cases[] = {
        {3, "a.txt", kHiddenBox, Close::Esc, FILE_ATTRIBUTE_HIDDEN},
        {4, "b.txt", kReadOnlyBox, Close::RightRelease, FILE_ATTRIBUTE_READONLY},
        {5, "c.txt", kSystemBox, Close::LeftRelease, FILE_ATTRIBUTE_SYSTEM},
        {3, "a.txt", kHiddenBox, Close::LeftRelease, 0},  // and off again
    };
    for (const auto& c : cases) {
        HWND popup = openPopup(c.index);
        ASSERT_TRUE(popup) << c.name;
        ASSERT_EQ(harness::windowText(GetDlgItem(popup, kNameText)), c.name);
        clickOn(GetDlgItem(popup, c.box));
        ASSERT_TRUE(harness::waitUntil([&] { return checked(popup, c.box) == (c.expected != 0); })) << c.name;
        EXPECT_TRUE(IsWindowVisible(popup)) << "a click on a box does not close it";
        if (c.close == Close::Esc)
            harness::keyPress(VK_ESCAPE);
        else
            releaseOnPopup(popup, c.close == Close::LeftRelease ? 0 : 1);
        ASSERT_TRUE(waitClosed(popup)) << c.name;
        EXPECT_TRUE(harness::waitUntil([&] { return attribsOf(c.name) == c.expected; })) << c.name;
    }
}

TEST_F(AttribsWibTest, InDetailModeOnlyAChangeReadsTheListingAgain) {
    file("keep.txt");
    file("hide.txt", 2);
    ASSERT_TRUE(openOn());
    SendMessageA(w_, WM_COMMAND, 951, 0);  // the attribute column
    ASSERT_TRUE(harness::waitUntil([&] { return status().rfind("3 dirs \x95 2 files", 0) == 0; })) << status();
    const POINT keep = rows_.cell(4);
    harness::mouseClick(keep.x, keep.y);
    ASSERT_TRUE(waitStatus("Selected 0 dirs and 1 files [1 bytes]")) << status();

    HWND popup = openPopup(3);  // hide.txt
    ASSERT_TRUE(popup);
    ASSERT_EQ(harness::windowText(GetDlgItem(popup, kNameText)), "hide.txt");
    releaseOnPopup(popup, 1);
    ASSERT_TRUE(waitClosed(popup));
    harness::pumpFor(300);
    EXPECT_EQ(status(), "Selected 0 dirs and 1 files [1 bytes]") << "nothing changed: no refresh";

    popup = openPopup(3);
    ASSERT_TRUE(popup);
    clickOn(GetDlgItem(popup, kHiddenBox));
    harness::keyPress(VK_ESCAPE);
    ASSERT_TRUE(waitClosed(popup));
    EXPECT_TRUE(harness::waitUntil([&] { return status().rfind("3 dirs \x95 2 files", 0) == 0; })) << status();
    EXPECT_EQ(attribsOf("hide.txt"), DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_EQ(attribsOf("keep.txt"), 0u);
}

// Pixels of one colour on the screen in the picture and name of an entry.
int pixelsInCell(const wibtest::ListRows& rows, int index, COLORREF colour) {
    const POINT p = rows.cell(index);
    HDC screen = GetDC(nullptr);
    int n = 0;
    for (int x = p.x - 10; x < p.x + 80; ++x)
        for (int y = p.y - rows.height / 2; y < p.y + rows.height / 2; ++y) n += GetPixel(screen, x, y) == colour;
    ReleaseDC(nullptr, screen);
    return n;
}

TEST_F(AttribsWibTest, InColumnModeTheNameTakesTheColourOfItsNewAttributes) {
    harness::iniWrite(kSuiteIni, "wibs", "showColour", "1");
    harness::iniWrite(kSuiteIni, "wibs", "rgbHidden", "255,0,0");
    file("plain.qqz");  // no program opens it, so its bits choose its colour
    ASSERT_TRUE(openOn());
    const COLORREF red = RGB(255, 0, 0);
    harness::pumpFor(200);
    ASSERT_EQ(pixelsInCell(rows_, 3, red), 0);
    HWND popup = openPopup(3);
    ASSERT_TRUE(popup);
    clickOn(GetDlgItem(popup, kHiddenBox));
    harness::keyPress(VK_ESCAPE);
    ASSERT_TRUE(waitClosed(popup));
    EXPECT_TRUE(harness::waitUntil([&] { return pixelsInCell(rows_, 3, red) > 10; }));
    EXPECT_EQ(attribsOf("plain.qqz"), DWORD{FILE_ATTRIBUTE_HIDDEN});
}

// --- The group dialog ---------------------------------------------------------------------

class GroupAttribsTest : public AttribsWibTest {
protected:
    // Selects entries first to last with a click and a Shift-click, then opens the group dialog.
    HWND openGroupDialog(int first, int last, const std::string& selected) {
        const POINT a = rows_.cell(first), b = rows_.cell(last);
        harness::mouseClick(a.x, a.y);
        harness::pumpFor(550);
        harness::mouseMove(b.x, b.y);  // first: a move drops the held keys
        {
            wibtest::HeldKeys shift({VK_SHIFT});
            wibtest::clickHere(0);
        }
        EXPECT_TRUE(waitStatus(selected)) << status();
        if (status() != selected) return nullptr;
        PostMessageA(w_, WM_COMMAND, 908, 0);
        HWND dlg = harness::waitDialog(wib_.pid(), "Attributes");
        if (dlg) harness::bringToFront(dlg);
        return dlg;
    }
};

TEST_F(GroupAttribsTest, TheBoxesShowWhatAllShareAndAcceptWritesExactlyTheCheckedSet) {
    fileWith("a.txt", 1, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    fileWith("b.txt", 2, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    fileWith("c.txt", 4, FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(openOn());
    HWND dlg = openGroupDialog(3, 4, "Selected 0 dirs and 2 files [3 bytes]");
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(checked(dlg, kReadOnlyBox)) << "b.txt is not read-only";
    EXPECT_TRUE(checked(dlg, kHiddenBox));
    EXPECT_TRUE(checked(dlg, kSystemBox));
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, kAccept)), "Accept");
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, IDCANCEL)), "&Cancel");
    harness::screenshot("wibs_group_attribs", dlg);
    // System and archive off: every selected file loses system, and a.txt its read-only bit.
    // (Wine keeps the archive bit of every file whatever it is told, so it is not looked at.)
    clickOn(GetDlgItem(dlg, kSystemBox));
    if (checked(dlg, kArchiveBox)) clickOn(GetDlgItem(dlg, kArchiveBox));
    ASSERT_TRUE(harness::waitUntil([&] { return !checked(dlg, kSystemBox) && !checked(dlg, kArchiveBox); }));
    clickOn(GetDlgItem(dlg, kAccept));
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    EXPECT_TRUE(harness::waitUntil([&] { return attribsOf("a.txt") == FILE_ATTRIBUTE_HIDDEN; })) << attribsOf("a.txt");
    EXPECT_EQ(attribsOf("b.txt"), DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_EQ(attribsOf("c.txt"), DWORD{FILE_ATTRIBUTE_READONLY}) << "not selected";
    EXPECT_EQ(status().rfind("3 dirs \x95 3 files", 0), 0u) << "the listing is read again: " << status();
}

TEST_F(GroupAttribsTest, CancelWritesNothingAndAFileThatDoesNotTakeTheSetIsReported) {
    fileWith("a.txt", 1, FILE_ATTRIBUTE_HIDDEN);
    fileWith("b.txt", 2, FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(openOn());
    HWND dlg = openGroupDialog(3, 4, "Selected 0 dirs and 2 files [3 bytes]");
    ASSERT_TRUE(dlg);
    clickOn(GetDlgItem(dlg, kHiddenBox));
    clickOn(GetDlgItem(dlg, IDCANCEL));
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    harness::pumpFor(200);
    EXPECT_EQ(attribsOf("a.txt"), DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_EQ(attribsOf("b.txt"), DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_EQ(status(), "Selected 0 dirs and 2 files [3 bytes]");

    // b.txt goes away while the dialog is open; a.txt still takes the new set.
    PostMessageA(w_, WM_COMMAND, 908, 0);
    dlg = harness::waitDialog(wib_.pid(), "Attributes");
    ASSERT_TRUE(dlg);
    DeleteFileA(path("b.txt").c_str());
    clickOn(GetDlgItem(dlg, kHiddenBox));
    SendMessageA(dlg, WM_COMMAND, kAccept, 0);
    EXPECT_TRUE(waitStatus("Attributes not set: b.txt")) << status();
    EXPECT_EQ(attribsOf("a.txt"), 0u);
}

}  // namespace
