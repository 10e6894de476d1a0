// The viewer of a running wib, opened with its key on the file chosen with the
// mouse: the view it picks, the switch between text and hex with the real
// mouse, closing it, and the files it does not show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "text_lines.h"
#include "wib_fixture.h"
#include "win_guards.h"

namespace {

using wibtest::lower;
using wibtest::upper;

// Drives a wib running as another process and checks its viewer purely through windows, messages
// and input. Files are put in the folder before the wib lists it; then a click selects one row,
// Ctrl+V asks for the view, and the test looks for a dialog by its caption or, where no viewer is
// due, for an error box or nothing. Rows are fixed numbers, so the file names must be listed in
// the order the cases give them. A viewer or box has to be gone before the next click on the list.
constexpr int kView = 701, kAscii = 702, kHex = 703, kClose = 200;

// The whole text of a control of another process.
std::string textOf(HWND control) {
    // Stays 0 if the control does not answer in time, which leaves a one-byte buffer and not a
    // wild size.
    DWORD_PTR length = 0;
    SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    // One more than the length, because WM_GETTEXT counts the terminating zero in the size it is
    // given.
    std::string text(length + 1, '\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        5000, &got);
    // The result of WM_GETTEXT leaves out the terminating zero, so this cuts it off, along with
    // any excess when the reported length was too large.
    text.resize(got);
    return text;
}

bool checked(HWND dlg, int id) { return SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// An open wib on a folder of its own holding the files to view.
class ViewerTest : public wibtest::ListFolderTest {
protected:
    // Clicks the entry, so that it alone is selected, and presses the view key.
    void viewWithKey(int index) {
        harness::pumpFor(550);  // no half of a double-click, which would open the file
        harness::bringToFront(w_);
        const POINT p = rows_.cell(index);
        harness::mouseClick(p.x, p.y);
        // Matches only the start of the status, since the byte count after it differs from file to
        // file. A failed assertion here returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(harness::waitUntil([&] { return status().rfind("Selected 0 dirs and 1 files", 0) == 0; }))
            << status();
        ASSERT_TRUE(harness::waitUntil([&] { return wibtest::keysReach(w_); }));
        harness::keyPress('V', {VK_CONTROL});
    }
    DWORD pid() const { return wib_.pid(); }
    // The directory is lower-cased but the name is taken as given, so a case must spell its name
    // as the caption shows it.
    std::string captionOf(const std::string& name) const { return "browse " + lower(dir_) + "\\" + name; }
    HWND waitViewer(const std::string& name) const { return harness::waitDialog(pid(), captionOf(name).c_str()); }
    // The wib takes keys again, none went to a viewer: a toggle key reaches it.
    bool wibTakesKeys() const {
        if (!harness::waitUntil([&] { return wibtest::keysReach(w_); })) return false;
        harness::keyPress('D', {VK_CONTROL, VK_SHIFT});
        // The prefix fits whichever way the toggle goes, as every call flips it. Text left by an
        // earlier call cannot match, because viewWithKey has since waited for a "Selected" status.
        return harness::waitUntil([&] { return status().rfind("Confirm delete ", 0) == 0; }, 3000);
    }
};

TEST_F(ViewerTest, OpensInTheViewItChoosesAndSwitchesWithTheRadioButtons) {
    std::string bytes40;
    // Bytes 0x00 to 0x27: two full hex lines and one of 8 bytes, whose other 8 places are expected
    // as 00 and dots.
    for (int i = 0; i < 40; ++i) bytes40 += static_cast<char>(i);
    std::string longText;
    while (longText.size() < 20000) longText += "Line " + std::to_string(longText.size()) + "\tof a long text\r\n";
    // The zero is added as a one-character string because a literal would end there. In all 28 + 1
    // + 26 = 55 bytes, so four hex lines, the last at offset 48 with 7 bytes of the file.
    const std::string zeroed = "Text before the zero byte..." + std::string(1, '\0') + "and after it, in hex only.";
    struct Case {
        const char* name;
        std::string bytes;
        bool hexFirst;
        std::string ascii;  // the text view
        std::vector<std::string> hexLines;  // all lines, or the first and the last for many
        size_t hexCount;
        bool closeWithEsc;
        const char* shot;
    } cases[] = {
        {"aprog.bin",
         bytes40,
         true,
         "",  // the first byte is a zero
         {"0000: 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f ................",
          "0016: 10 11 12 13 14 15 16 17 18 19 1a 1b 1c 1d 1e 1f ................",
          "0032: 20 21 22 23 24 25 26 27 00 00 00 00 00 00 00 00 .!\"#$%&'........"},
         3,
         true,
         nullptr},
        {"notes.txt",
         "Hello,\tviewer!\r\nline 2\r\n",
         false,
         "Hello,\tviewer!\r\nline 2\r\n",
         {"0000: 48 65 6c 6c 6f 2c 09 76 69 65 77 65 72 21 0d 0a Hello,.viewer!..",
          "0016: 6c 69 6e 65 20 32 0d 0a 00 00 00 00 00 00 00 00 line.2.........."},
         2,
         false,
         "wibs_viewer"},
        {"zero.txt",
         zeroed,
         false,
         "Text before the zero byte...",
         {"0000: 54 65 78 74 20 62 65 66 6f 72 65 20 74 68 65 20 Text.before.the.",
          "0048: 78 20 6f 6e 6c 79 2e 00 00 00 00 00 00 00 00 00 x.only.........."},
         4,
         true,
         nullptr},
        {"zlong.txt",
         longText,
         false,
         longText.substr(0, 16384),
         {"0000: 4c 69 6e 65 20 30 09 6f 66 20 61 20 6c 6f 6e 67 Line.0.of.a.long",
          "16368: 36 30 09 6f 66 20 61 20 6c 6f 6e 67 20 74 65 78 60.of.a.long.tex"},
         1024,
         false,
         nullptr},
    };
    // All files exist before the wib opens, so the rows do not shift while the cases run.
    for (const Case& c : cases) put(c.name, c.bytes);
    ASSERT_TRUE(openOn());
    // Rows 0 to 2 are "..", d1 and d2; aprog.bin is row 3 and zlong.txt row 6. A new case must
    // keep the array in listing order.
    int index = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewWithKey(index++);
        HWND dlg = waitViewer(c.name);
        ASSERT_TRUE(dlg) << "no viewer for " << c.name;
        HWND view = GetDlgItem(dlg, kView);
        ASSERT_TRUE(harness::waitUntil([&] { return IsWindowVisible(view) != FALSE; }));

        // Centred on the screen, the chosen view checked, its first character selected.
        const RECT r = harness::windowRect(dlg);
        // A tolerance of 1 allows for the halves lost in the integer divisions.
        EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
        EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
        EXPECT_EQ(checked(dlg, kHex), c.hexFirst);
        EXPECT_EQ(checked(dlg, kAscii), !c.hexFirst);
        // EM_GETSEL packs the start in the low word and the end in the high word: 0 and 1 mean
        // just the first character.
        EXPECT_EQ(SendMessageA(view, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 1)));
        EXPECT_EQ(wibtest::focusOf(dlg), view);
        EXPECT_FALSE(IsWindowEnabled(w_)) << "the viewer is modal";

        // The count is checked first, so front() and back() are not reached on an empty list. With
        // fewer expected lines than hexCount, as for zero.txt with 2 of 4, only the first and last
        // are compared. For zlong.txt, 16384 bytes shown at 16 a line make 1024 lines, the last at
        // 16368.
        auto checkHex = [&] {
            const std::vector<std::string> lines = wibtest::crlfLines(textOf(view));
            ASSERT_EQ(lines.size(), c.hexCount);
            if (c.hexLines.size() == c.hexCount) {
                EXPECT_EQ(lines, c.hexLines);
            } else {
                EXPECT_EQ(lines.front(), c.hexLines.front());
                EXPECT_EQ(lines.back(), c.hexLines.back());
            }
        };
        auto checkAscii = [&] { EXPECT_EQ(textOf(view), c.ascii); };
        for (int round = 0; round < 2; ++round) {
            // Round 0 is the view the wib chose, round 1 the other: for aprog.bin hex is true,
            // then true != true gives text.
            const bool hex = c.hexFirst != (round == 1);
            if (round == 1) {
                wibtest::pressButton(dlg, hex ? kHex : kAscii);
                // The press is handled in the other process, so the text is read only once the new
                // button shows as checked.
                ASSERT_TRUE(harness::waitUntil([&] { return checked(dlg, hex ? kHex : kAscii); }));
                EXPECT_FALSE(checked(dlg, hex ? kAscii : kHex));
            }
            if (hex)
                checkHex();
            else
                checkAscii();
            if (c.shot) {
                harness::pumpFor(200);
                harness::screenshot(std::string(c.shot) + (hex ? "_hex" : "_ascii"), dlg);
            }
        }
        if (c.closeWithEsc) {
            // Esc goes to whichever window has the keyboard, so the viewer must be in front.
            harness::bringToFront(dlg);
            harness::keyPress(VK_ESCAPE);
        } else {
            wibtest::pressButton(dlg, kClose);
        }
        EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
        // A disabled window gets no mouse input, so the next case's click would be lost if it came
        // before the wib is enabled again.
        EXPECT_TRUE(harness::waitUntil([&] { return IsWindowEnabled(w_) != FALSE; }));
    }
}

TEST_F(ViewerTest, NoViewerForAFileThatIsEmptyOrCannotBeOpened) {
    put("empty.txt", "");
    put("gone.txt", "read before the key");
    put("locked.txt", "held by another program");
    ASSERT_TRUE(openOn());
    // Deleted only after the wib has listed it, so that its row can still be chosen.
    ASSERT_TRUE(DeleteFileA((dir_ + "\\gone.txt").c_str()));  // listed, then gone
    // Share mode 0 makes other opens of the file fail for as long as the guard holds the handle,
    // which is to the end of the test.
    HandleGuard lock(CreateFileA((dir_ + "\\locked.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock.valid());
    const struct {
        const char* name;
        int index;
        // False means that neither an error box nor a viewer is expected, as for the empty file.
        bool errorBox;
    } cases[] = {
        {"empty.txt", 3, false},
        {"gone.txt", 4, true},
        {"locked.txt", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewWithKey(c.index);
        if (c.errorBox) {
            HWND box = harness::waitDialog(pid(), "Error");
            ASSERT_TRUE(box);
            char text[1024] = "";
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            // Here the directory is upper-cased, unlike in the viewer's caption.
            EXPECT_EQ(std::string(text), "Error opening " + upper(dir_) + "\\" + c.name);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(box); }));
        }
        // This comes before the search for a viewer: the toggle key is pressed after the view key,
        // so its status text shows that the wib has got past the view request. Looking at once
        // could miss a viewer still about to open.
        EXPECT_TRUE(wibTakesKeys()) << status();
        EXPECT_FALSE(harness::findDialog(pid(), captionOf(c.name).c_str()));
    }
}

}  // namespace
