// What a running launcher's buttons do: launch their program with its file,
// options and directory, take dropped files as a wib hands them over, and
// change in their two dialogs; and the suite's about box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zindle_fixture.h"

namespace {

using namespace zindle_test;

// Dialog controls, as the launcher numbers them.
constexpr int kLaunchEdit = 100, kOptsEdit = 101, kFileEdit = 102, kHotBox = 107, kLoadExeBox = 204;
// 2 is Windows' own IDCANCEL; kAccept is a number of the launcher's, not IDOK, and it is pressed
// in both dialogs.
constexpr int kAccept = 108, kLaunchNow = 109, kMore = 110, kCancel = 2, kDestroy = 111, kAbout = 112;
// These are looked up in the "More" dialog, the single-click box too, although its number lies
// among those of the first dialog.
constexpr int kIconFileEdit = 201, kIconScroll = 202, kIconBrowse = 205, kCaptionEdit = 206, kSingleClickBox = 105;

// Files ending in .zdoc open with the probe: an association of the scratch prefix only.
class ProbeDocuments {
public:
    // The scratch prefix is demanded before the first write, because the writes here and the
    // deletes in the destructor change the registry the test runs in. The extension names a class
    // and the class holds the open command; "%1" stands in quotes so that a document path with
    // blanks stays one argument.
    explicit ProbeDocuments(const std::string& probe) {
        harness::requireScratchPrefix();
        set(".zdoc", "zdocfile");
        set("zdocfile\\shell\\open\\command", "\"" + probe + "\" \"%1\"");
    }
    // The tree form of delete is needed because "zdocfile" has the keys shell, open and command
    // below it. A failed ASSERT returns from the test body, so the destructor cleans up then as
    // well.
    ~ProbeDocuments() {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ".zdoc");
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "zdocfile");
    }
    // A copy would delete the keys while the first object still needs them.
    ProbeDocuments(const ProbeDocuments&) = delete;
    ProbeDocuments& operator=(const ProbeDocuments&) = delete;

private:
    // RegSetValueA writes the default value of the key and creates the keys missing on the way, so
    // the deep command key needs no steps of its own.
    static void set(const char* key, const std::string& value) {
        RegSetValueA(HKEY_CLASSES_ROOT, key, REG_SZ, value.c_str(), static_cast<DWORD>(value.size()));
    }
};

class ZindleLaunch : public Zindle {
protected:
    // The button comes to the front first, so that no window above it gets the clicks. Nothing
    // here waits for the program to start: callers follow up with waitLaunches and the total
    // number of launches expected so far.
    void launchByDoubleClick(HWND button) {
        harness::bringToFront(button);
        const POINT at = middleOf(button);
        harness::mouseDoubleClick(at.x, at.y);
    }
    // The launcher answers 0 for a file it takes and 1 for one it refuses. The result starts as
    // -1, so a message that sets no answer fails either check.
    int32_t drop(HWND button, const std::string& name) {
        int32_t result = -1;
        harness::sendSuiteBlock(button, UMC_SET_TARGET, kPathBlockSize, name, &result);
        return result;
    }
};

TEST_F(ZindleLaunch, AButtonStartsItsProgramWithOptionsFileAndDirectory) {
    const std::string work = lower(harness::scratchDir("zindle-work"));
    // Set before the start, so that the launcher comes up with the option.
    harness::iniWrite("kiv.ini", "zindle", "forgetfile", "1");
    ASSERT_TRUE(start("-b -m -x 96 -y 96 -d " + work + " " + probe_ + " \"c:\\my docs\\a b.txt\" -n"));
    HWND button = buttonAt(96, 96);
    ASSERT_TRUE(button);

    launchByDoubleClick(button);
    ASSERT_TRUE(waitLaunches(1));
    // One line of the probe's log, split at "|": directory, show command, then the arguments. 6 is
    // SW_MINIMIZE, from -m. The option "-n" was given after the file but is passed before it.
    const std::vector<std::string> first{work, "6", "-n", "c:\\my docs\\a b.txt"};
    EXPECT_EQ(lastLaunch(), first) << "in its directory, minimized, the options, then the file as one argument";

    // "forgetfile": the file went with the first launch.
    harness::pumpFor(700);
    // The pause before this keeps the two double clicks from running together, and lets the first
    // launch finish its work on the button.
    launchByDoubleClick(button);
    ASSERT_TRUE(waitLaunches(2));
    const std::vector<std::string> second{work, "6", "-n"};
    EXPECT_EQ(lastLaunch(), second);
    describe();
    // Index 8 of a stored line is the file. The describe request makes the launcher write its
    // buttons to zindle.ini, so it has to come before the read.
    EXPECT_EQ(storedFields(0)[8], "");
}

TEST_F(ZindleLaunch, ADocumentOpensWithItsAssociatedProgram) {
    ProbeDocuments documents(probe_);
    const std::string letter = lower(dir_ + "\\letter.zdoc");
    // The document must exist before the start, or the lookup would answer with a message box.
    ASSERT_TRUE(harness::writeFile(letter, "dear"));
    ASSERT_TRUE(start("-b -x 96 -y 96 " + letter));
    HWND button = buttonAt(96, 96);
    ASSERT_TRUE(button);
    describe();
    const std::vector<std::string> fields = storedFields(0);
    EXPECT_EQ(fields[4], "0") << "a document is not hot";
    // With no caption given, the name without its folder and extension serves: letter.zdoc gives
    // "letter".
    EXPECT_EQ(fields[11], "letter");
    launchByDoubleClick(button);
    ASSERT_TRUE(waitLaunches(1));
    const std::vector<std::string> launch = lastLaunch();
    // Entries 0 and 1 are directory and show command, so the document is entry 2. The size is
    // asserted because indexing past the end would be undefined.
    ASSERT_GE(launch.size(), 3u);
    EXPECT_EQ(lower(launch[2]), letter);
}

TEST_F(ZindleLaunch, AFileDroppedOnAHotButtonIsOpenedWithItsProgram) {
    const std::string other = lower(dir_ + "\\other.exe");
    ASSERT_TRUE(CopyFileA(probe_.c_str(), other.c_str(), FALSE));
    // Capitals in the first name show the lower-casing, and the second has no period at all.
    const std::string notes = dir_ + "\\NOTES.TXT", readme = dir_ + "\\readme";
    ASSERT_TRUE(harness::writeFile(notes, "n"));
    ASSERT_TRUE(harness::writeFile(readme, "r"));
    // Two hot buttons on the probe: the second loads .exe files too.
    harness::iniWrite("zindle.ini", kDesktop, "nzindles", "2");
    // Thirteen fields parted by commas: index 4 is hot, 7 the program and the last one load-exe.
    // The empty ones leave icon file, file, options, directory and caption unset.
    harness::iniWrite("zindle.ini", kDesktop, "zindle0", "40,40,0,0,1,0,," + probe_ + ",,,,,0");
    harness::iniWrite("zindle.ini", kDesktop, "zindle1", "140,40,0,0,1,0,," + probe_ + ",,,,,1");
    ASSERT_TRUE(start("", 2));
    HWND plainExe = buttonAt(40, 40), loadsExe = buttonAt(140, 40);
    ASSERT_TRUE(plainExe && loadsExe);

    // The hint gets a bare name and launches nothing: the first launch counted below is that of
    // the drop.
    EXPECT_EQ(harness::sendSuiteBlock(plainExe, UMC_DROP_HINT, kDropHintBlockSize, "notes.txt"),
              "Load notes.txt with " + probe_);
    // A full path is dropped, but the program gets the bare name and starts in the file's folder.
    EXPECT_EQ(drop(plainExe, notes), 0);
    ASSERT_TRUE(waitLaunches(1));
    EXPECT_EQ(lastLaunch(), (std::vector<std::string>{lower(dir_), "5", "notes.txt"})) << "lower-cased, in its folder";
    EXPECT_EQ(drop(plainExe, readme), 0);
    ASSERT_TRUE(waitLaunches(2));
    // Win32 ignores a period at the end of a name, so "readme." still opens readme.
    EXPECT_EQ(lastLaunch().back(), "readme.") << "a name without a period gets one";

    EXPECT_EQ(drop(loadsExe, other), 0);
    ASSERT_TRUE(waitLaunches(3));
    EXPECT_EQ(lastLaunch().back(), "other.exe") << "with load-exe, an .exe is opened as a file";

    // Without load-exe the .exe becomes the button's program.
    EXPECT_EQ(drop(plainExe, other), 0);
    // Time for a wrong launch to reach the log before the count is checked.
    harness::pumpFor(500);
    EXPECT_EQ(probeLog().size(), 3u);
    describe();
    // Kept for the end of the test, where the refused drops must leave all the fields equal to
    // these.
    const std::vector<std::string> fields = storedFields(0);
    EXPECT_EQ(fields[7], other);
    EXPECT_EQ(fields[10], lower(dir_));
    EXPECT_EQ(fields[8], "") << "no file";
    EXPECT_EQ(fields[11], "other");
    EXPECT_EQ(fields[4], "1") << "still hot";

    // What cannot be taken changes nothing.
    for (const std::string& bad : {dir_ + "\\missing.txt", dir_, std::string()})
        EXPECT_EQ(drop(plainExe, bad), 1) << bad;
    // Stores the buttons afresh; without it the comparison would read back the lines from before
    // the refused drops.
    describe();
    EXPECT_EQ(storedFields(0), fields);
}

TEST_F(ZindleLaunch, ADocumentDroppedOnAPlainButtonBecomesItsProgram) {
    ProbeDocuments documents(probe_);
    const std::string letter = lower(dir_ + "\\letter.zdoc"), notes = lower(dir_ + "\\notes.txt");
    ASSERT_TRUE(harness::writeFile(letter, "dear"));
    ASSERT_TRUE(harness::writeFile(notes, "n"));
    ASSERT_TRUE(start("-b -x 96 -y 96 " + letter));
    HWND button = buttonAt(96, 96);
    ASSERT_TRUE(button);
    // A plain button has no program to load the file with, so the hint names the file alone.
    EXPECT_EQ(harness::sendSuiteBlock(button, UMC_DROP_HINT, kDropHintBlockSize, "notes.txt"), "Zindle notes.txt");
    EXPECT_EQ(drop(button, notes), 0);
    describe();
    const std::vector<std::string> fields = storedFields(0);
    EXPECT_EQ(fields[7], notes);
    EXPECT_EQ(fields[11], "notes");
    // "notepad.exe" has 11 characters, so finding it at size - 11 means that the path ends with
    // it.
    EXPECT_EQ(lower(fields[6]).find("notepad.exe"), lower(fields[6]).size() - 11)
        << "the icon of its program: " << fields[6];
    harness::bringToFront(button);
    harness::pumpFor(300);
    // The point is (122, 111): the button's corner at 96, the icon 16 across and 8 down in it, and
    // pixel (10, 7) of the icon, which is navy in the default icon.
    EXPECT_NE(screenPixel(96 + 16 + 10, 96 + 8 + 7), RGB(0, 0, 128)) << "not the default icon";
}

TEST_F(ZindleLaunch, TheOptionsDialogChangesTheButton) {
    const std::string notes = lower(dir_ + "\\notes.txt");
    ASSERT_TRUE(harness::writeFile(notes, "n"));
    ASSERT_TRUE(start("-b -x 96 -y 96 " + probe_));
    // A second button, so that "&Destroy" at the end of the test does not close the last one and
    // end the program.
    startAgain("-x 300 -y 96 " + probe_);
    ASSERT_TRUE(waitButtons(2));
    HWND button = buttonAt(96, 96);
    ASSERT_TRUE(button);

    HWND dlg = openOptions(button);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, kLaunchEdit)), probe_);
    EXPECT_TRUE(checked(dlg, kHotBox));
    harness::pumpFor(300);
    harness::screenshot("zindle-options-dialog", dlg);

    // A document as the program clears Hot, whatever the box says.
    setText(dlg, kLaunchEdit, notes);
    ASSERT_TRUE(pressAndWaitGone(dlg, kAccept));
    describe();
    EXPECT_EQ(storedFields(0)[7], notes);
    EXPECT_EQ(storedFields(0)[4], "0");

    // An .exe with Hot checked is taken as it is: no lookup, no message, the default icon.
    dlg = openOptions(button);
    ASSERT_TRUE(dlg);
    setText(dlg, kLaunchEdit, "c:\\nothere\\x.exe");
    // The step before left the button not hot, so one click turns the box on. A click toggles,
    // hence the check that follows.
    clickOn(GetDlgItem(dlg, kHotBox));
    ASSERT_TRUE(checked(dlg, kHotBox));
    ASSERT_TRUE(pressAndWaitGone(dlg, kAccept));
    // No box may come, so this waits out its full second.
    EXPECT_EQ(harness::waitDialog(zindle_.pid(), "Zindle Error", 1000), nullptr);
    describe();
    EXPECT_EQ(storedFields(0)[7], "c:\\nothere\\x.exe");
    EXPECT_EQ(storedFields(0)[4], "1");
    harness::pumpFor(300);
    EXPECT_EQ(screenPixel(96 + 16 + 10, 96 + 8 + 7), RGB(0, 0, 128));
    // Launched, such a program is reported missing.
    launchByDoubleClick(button);
    // 2 is Windows' ERROR_FILE_NOT_FOUND. Accepting the program did not look for it, so the launch
    // is the first to notice.
    EXPECT_EQ(takeBox("Error"), "Error! code = 2");

    // A document that is not there: the lookup's message, and the dialog stays.
    dlg = openOptions(button);
    ASSERT_TRUE(dlg);
    setText(dlg, kLaunchEdit, "c:\\missing.txt");
    // A plain click, since waiting for the dialog to go would fail: it has to stay open behind the
    // message.
    clickOn(GetDlgItem(dlg, kAccept));
    EXPECT_EQ(takeBox("Zindle Error"), "The file c:\\missing.txt was not found");
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_FALSE(checked(dlg, kHotBox)) << "the lookup was needed";

    // "More ...": a caption of two words keeps its first; "&Cancel" afterwards keeps it.
    clickOn(GetDlgItem(dlg, kMore));
    HWND more = harness::waitDialog(zindle_.pid(), "More Zindle Options");
    ASSERT_TRUE(more);
    clickOn(GetDlgItem(more, kCaptionEdit));
    // 0 to -1 selects the whole text, so that typing replaces the old caption instead of adding to
    // it.
    SendMessageA(GetDlgItem(more, kCaptionEdit), EM_SETSEL, 0, -1);
    harness::typeText("Two words");
    ASSERT_TRUE(pressAndWaitGone(more, kAccept));
    // "More" was accepted and the first dialog is then cancelled: the caption is already the
    // button's, while the missing file typed before is dropped.
    ASSERT_TRUE(pressAndWaitGone(dlg, kCancel));
    describe();
    // The dialog cuts at the blank; a caption given with -c on the command line keeps its blanks.
    EXPECT_EQ(storedFields(0)[11], "Two");
    EXPECT_EQ(storedFields(0)[7], "c:\\nothere\\x.exe") << "Cancel stored nothing of its own";

    // "&Launch" stores the fields, then launches with them.
    dlg = openOptions(button);
    ASSERT_TRUE(dlg);
    setText(dlg, kLaunchEdit, probe_);
    setText(dlg, kFileEdit, "f.txt");
    setText(dlg, kOptsEdit, "-q");
    ASSERT_TRUE(pressAndWaitGone(dlg, kLaunchNow));
    ASSERT_TRUE(waitLaunches(1));
    // Options go before the file here too, and 5 is SW_SHOW.
    EXPECT_EQ(lastLaunch(), (std::vector<std::string>{lower(dir_), "5", "-q", "f.txt"}));

    // "&Destroy" closes the button; the other keeps the program running.
    dlg = openOptions(button);
    ASSERT_TRUE(dlg);
    ASSERT_TRUE(pressAndWaitGone(dlg, kDestroy));
    EXPECT_TRUE(waitButtons(1));
    EXPECT_TRUE(zindle_.running());
}

TEST_F(ZindleLaunch, TheIconDialogStepsRoundTheIconsAndSetsTheOptions) {
    const std::string zindleExe = lower(harness::binDir() + "\\zindle.exe");
    ASSERT_TRUE(start("-b -x 96 -y 96 -I " + zindleExe + " " + probe_));
    HWND button = buttonAt(96, 96);
    ASSERT_TRUE(button);
    HWND dlg = openOptions(button);
    ASSERT_TRUE(dlg);
    clickOn(GetDlgItem(dlg, kMore));
    HWND more = harness::waitDialog(zindle_.pid(), "More Zindle Options");
    ASSERT_TRUE(more);
    EXPECT_EQ(harness::windowText(GetDlgItem(more, kIconFileEdit)), zindleExe);
    harness::pumpFor(300);
    harness::screenshot("zindle-more-options-dialog", more);

    // The scroll bar's arrows step the index, round at both ends (the program has two icons).
    HWND bar = GetDlgItem(more, kIconScroll);
    const RECT r = harness::windowRect(bar);
    const int middleY = (r.top + r.bottom) / 2;
    // The index starts at 0. With two icons, left from 0 wraps to 1 and right from 1 wraps to 0,
    // so the first two steps cover both ends.
    struct Step {
        bool left;
        int index;
    } steps[] = {{true, 1}, {false, 0}, {false, 1}, {false, 0}};
    for (const Step& s : steps) {
        // Both points lie four pixels inside the bar, on its arrows; r.right itself is already one
        // past the last pixel.
        harness::mouseClick(s.left ? r.left + 4 : r.right - 5, middleY);
        EXPECT_TRUE(harness::waitUntil([&] { return GetScrollPos(bar, SB_CTL) == s.index; }))
            << (s.left ? "left to " : "right to ") << s.index;
    }

    // The icon file comes from the open-file dialog, lower-cased.
    const std::string ico = dir_ + "\\Set.EXE";
    ASSERT_TRUE(CopyFileA(zindleExe.c_str(), ico.c_str(), FALSE));
    clickOn(GetDlgItem(more, kIconBrowse));
    HWND open = harness::waitDialog(zindle_.pid(), "Open", 10000);
    ASSERT_TRUE(open);
    // The open dialog starts with the focus in its file name field, so the path can be typed at
    // once.
    harness::typeText(ico);
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(GetDlgItem(more, kIconFileEdit)) == lower(ico); }));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "its first icon";
    harness::pumpFor(200);
    // Leaves the index at 1, so that the stored index and the drawn icon below differ from those
    // of a fresh button.
    harness::mouseClick(r.right - 5, middleY);
    EXPECT_TRUE(harness::waitUntil([&] { return GetScrollPos(bar, SB_CTL) == 1; }));

    // An empty caption becomes "none"; the program-wide options are kept to the end.
    setText(more, kCaptionEdit, "");
    clickOn(GetDlgItem(more, kSingleClickBox));
    ASSERT_TRUE(pressAndWaitGone(more, kAccept));
    ASSERT_TRUE(pressAndWaitGone(dlg, kAccept));
    describe();
    const std::vector<std::string> fields = storedFields(0);
    EXPECT_EQ(fields[6], lower(ico));
    EXPECT_EQ(fields[5], "1");
    EXPECT_EQ(fields[11], "none");
    harness::pumpFor(300);
    EXPECT_EQ(screenPixel(96 + 16 + 10, 96 + 8 + 7), RGB(0, 0, 128)) << "the second icon of the file";
    // Single-click is read back after the stop, because the program-wide options are written when
    // the launcher ends.
    zindle_.stop();
    EXPECT_EQ(harness::iniRead("kiv.ini", "zindle", "singleclick"), "1");
}

TEST_F(ZindleLaunch, TheAboutBoxComesFromItsLibraryOrNotAtAll) {
    ASSERT_TRUE(start("-b -x 96 -y 96 " + probe_));
    HWND dlg = openOptions(buttonAt(96, 96));
    ASSERT_TRUE(dlg);
    clickOn(GetDlgItem(dlg, kAbout));
    HWND about = harness::waitDialog(zindle_.pid(), "About");
    ASSERT_TRUE(about);
    EXPECT_EQ(harness::windowText(GetDlgItem(about, 100)), "Zindle");
    harness::pumpFor(300);
    harness::screenshot("zindle-about-box", about);
    // The about box closes by itself, and the options dialog it was opened from must still be
    // there.
    ASSERT_TRUE(pressAndWaitGone(about, IDOK));
    EXPECT_TRUE(IsWindowVisible(dlg));
    ASSERT_TRUE(pressAndWaitGone(dlg, kCancel));
    zindle_.stop();

    // A launcher in a folder without the library shows nothing and goes on.
    const std::string alone = dir_ + "\\alone";
    CreateDirectoryA(alone.c_str(), nullptr);
    // The program alone is copied. If the folder could not be made, this copy fails and ends the
    // test.
    ASSERT_TRUE(CopyFileA((harness::binDir() + "\\zindle.exe").c_str(), (alone + "\\zindle.exe").c_str(), FALSE));
    ASSERT_TRUE(zindle_.startPath(alone + "\\zindle.exe", "-b -x 96 -y 96 " + probe_));
    ASSERT_TRUE(waitButtons(1));
    dlg = openOptions(buttonAt(96, 96));
    ASSERT_TRUE(dlg);
    clickOn(GetDlgItem(dlg, kAbout));
    // Waits the full 1.5 seconds for a box that must not come; the dialog must then still answer
    // to Cancel.
    EXPECT_EQ(harness::waitDialog(zindle_.pid(), "About", 1500), nullptr);
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_TRUE(pressAndWaitGone(dlg, kCancel));
}

}  // namespace
