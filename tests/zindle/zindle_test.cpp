// The launcher as a user meets it beside the host stand-in: buttons from
// command lines and from zindle.ini, later starts, the suite answers, the
// mouse and the keyboard, and what is written when it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zindle_fixture.h"

namespace {

using namespace zindle_test;

// A plain TEST without the fixture, since this one needs the host to be absent.
TEST(ZindleStart, WithoutTheHostItSaysSorryAndEndsWithOne) {
    // The host is known by its global atom. With a host running, the launcher would come up
    // normally and the rest of the test would mean nothing.
    ASSERT_EQ(GlobalFindAtomA(kHostAtom), 0) << "the host must not be running";
    harness::Process zindle;
    ASSERT_TRUE(zindle.start("zindle.exe", "c:\\windows\\notepad.exe"));
    HWND box = harness::waitDialog(zindle.pid(), "Sorry", 10000);
    ASSERT_TRUE(box);
    // 0xFFFF is the id of the text in a Windows message box.
    EXPECT_EQ(harness::windowText(GetDlgItem(box, 0xFFFF)), "You must be running kiv in order to run zindle!");
    EXPECT_EQ(harness::findWindow("Zindle", zindle.pid()), nullptr);
    // Posted, not sent, so the test does not wait inside the other program's message loop while
    // the box closes.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 0;
    ASSERT_TRUE(zindle.waitExit(10000, &code));
    EXPECT_EQ(code, 1u);
}

TEST_F(Zindle, ACommandLineMakesAButtonAndALaterStartAddsOne) {
    HWND main = start("-x 40 -y 40 " + probe_);
    ASSERT_TRUE(main);
    // The main window stays hidden and serves for messages; what the user sees are the buttons,
    // which are windows of their own.
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_EQ(harness::windowText(main), "Zindle");
    // The main window and the buttons answer the type request differently, so that a sender can
    // tell them apart.
    EXPECT_EQ(harness::sendSuite(main, UMC_APP_TYPE), APP_ZINDLE);
    EXPECT_EQ(harness::sendSuite(main, UMC_PING), 1);

    HWND first = buttonAt(40, 40);
    ASSERT_TRUE(first);
    const RECT r = harness::windowRect(first);
    // An icon is 32 pixels: twice that is 64, the large size, and 3/4 of 64 is 48.
    EXPECT_EQ(r.right - r.left, 48) << "small by default: 3/4 of twice the icon";
    EXPECT_EQ(r.bottom - r.top, 48);
    EXPECT_EQ(harness::sendSuite(first, UMC_APP_TYPE), APP_ZINDLE_BUTTON);
    EXPECT_EQ(harness::sendSuite(first, UMC_PING), 1);
    // A request the button does not know is answered with 0.
    EXPECT_EQ(harness::sendSuite(first, 999), 0);

    // Blanks and characters beyond ASCII arrive whole.
    startAgain("-b -x 120 -y 40 -c \"Caf\xE9 noir\" " + probe_ + " \"c:\\my docs\\\xE4 b.txt\" -n \"-q x\"");
    // The later start hands its arguments to the running launcher, so the button turns up some
    // time after the call and has to be waited for.
    ASSERT_TRUE(waitButtons(2));
    HWND second = buttonAt(120, 40);
    ASSERT_TRUE(second);
    // The left edge is at 120, so this difference is the width.
    EXPECT_EQ(harness::windowRect(second).right - 120, 64) << "-b makes it large";

    const std::string program = describe();
    EXPECT_EQ(lower(program), lower(harness::binDir() + "\\zindle.exe"));
    EXPECT_EQ(stored("nzindles"), "2");
    // The stored order, by index: 0 and 1 the place, 2 small, 4 hot, 5 and 6 the icon's index and
    // file, 7 the program, 8 its file, 9 the options, 10 the directory, 11 the caption and 12
    // load-exe. Tests here and in the launch tests read single fields by these numbers.
    const std::vector<std::string> want0{"40", "40", "1", "0", "1", "0", "", probe_, "", "", lower(dir_), "probe", "0"};
    EXPECT_EQ(storedFields(0), want0);
    // The two options "-n" and "-q x" are joined with a blank into one field, without the quotes.
    // In the literals, the blank after \xE9 and \xE4 also ends the hex escape.
    const std::vector<std::string> want1{
        "120",       "40",           "0", "0", "1", "0", "", probe_, "c:\\my docs\\\xE4 b.txt", "-n -q x",
        lower(dir_), "Caf\xE9 noir", "0"};
    EXPECT_EQ(storedFields(1), want1);
}

TEST_F(Zindle, AProgramOnThePathIsFoundByItsName) {
    ASSERT_TRUE(start("notepad.exe"));
    describe();
    const std::vector<std::string> fields = storedFields(0);
    // Asserted before the fields are indexed, since a short line would otherwise be read past its
    // end.
    ASSERT_EQ(fields.size(), 13u);
    // The name is stored as given, without the folder it was found in; the full path shows up in
    // the icon file.
    EXPECT_EQ(fields[7], "notepad.exe");
    EXPECT_EQ(fields[4], "1");
    EXPECT_EQ(fields[11], "notepad");
    // "\notepad.exe" has 12 characters, so this says that the path ends with it, backslash
    // included.
    EXPECT_EQ(lower(fields[6]).rfind("\\notepad.exe"), lower(fields[6]).size() - 12)
        << "its icon from the program found";
}

TEST_F(Zindle, ALaterStartThatCannotMakeAButtonIsReportedByTheFirst) {
    ASSERT_TRUE(start(probe_));
    // The arguments are wide strings because the last case holds a Cyrillic letter that an ANSI
    // command line could not carry to the launcher.
    struct Case {
        const char* name;
        std::wstring args;
    } cases[] = {
        {"no arguments", L""},
        {"a value missing", L"-x"},
        {"a value too long", L"-d c:\\" + std::wstring(300, L'd') + L" c:\\a.exe"},
        {"a character the code page lacks", L"c:\\\u0416.exe"},
    };
    // The length of -1 makes the conversion include the terminating null, which the wstring built
    // from the buffer relies on.
    const std::wstring exe = [] {
        wchar_t w[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, (harness::binDir() + "\\zindle.exe").c_str(), -1, w, MAX_PATH);
        return std::wstring(w);
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program's path is quoted as the first word, so that blanks in it do not shift the
        // arguments. CreateProcessW may write into the command line, so it gets a string of its
        // own for each case.
        std::wstring commandLine = L"\"" + exe + L"\" " + c.args;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(
            CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        // The thread handle is not needed. The process handle stays open until the exit code has
        // been read.
        CloseHandle(pi.hThread);
        EXPECT_EQ(takeBox("Error"), "Error: processing args");
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        // The later start ends with 1 when its button could not be made.
        EXPECT_EQ(code, 1u);
        // A button made by mistake would come a little later, so it gets time to show before the
        // count.
        harness::pumpFor(200);
        EXPECT_EQ(buttons().size(), 1u);
    }
}

TEST_F(Zindle, ALookupThatFailsIsReportedAndStillMakesAButton) {
    const std::string missing = dir_ + "\\missing.exe";
    // Started through the process object and not the fixture's start, because the message box has
    // to be answered before there is a button to wait for.
    ASSERT_TRUE(zindle_.start("zindle.exe", "-x 40 -y 40 " + missing + " file.txt"));
    // The message names the file as the launcher keeps it, in lower case.
    EXPECT_EQ(takeBox("Zindle Error"), "The file " + lower(missing) + " was not found");
    ASSERT_TRUE(waitButtons(1));
    describe();
    // Made with what was known: no file, no options, the directory as given.
    const std::vector<std::string> fields = storedFields(0);
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(fields[7], lower(missing));
    // The lookup failed, so "file.txt" from the command line is not kept, while the caption is
    // still made from the program's name.
    EXPECT_EQ(fields[8], "");
    EXPECT_EQ(fields[10], "");
    EXPECT_EQ(fields[11], "missing");
}

TEST_F(Zindle, ButtonsAreSavedByTheHostAndComeBackWithTheirDesktop) {
    // This entry names the desktop in use, and the launcher keeps a separate list of buttons in
    // zindle.ini for each desktop name.
    harness::iniWrite("kiv.ini", "kiv", "desktopfile", "one.dsk");
    ASSERT_TRUE(start("-x 40 -y 40 " + probe_));
    startAgain("-b -x 200 -y 40 -c Second " + probe_);
    ASSERT_TRUE(waitButtons(2));
    // Sent, not posted: the call returns when the host has handled the command, so the stored
    // lines can be read at once.
    SendMessageA(host_, WM_COMMAND, IDM_KIV_SAVE_DESKTOP, 0);
    EXPECT_EQ(stored("nzindles", "one.dsk"), "2");
    // The whole lines are kept as text, to compare with what is written after the buttons have
    // been restored.
    const std::string one0 = stored("zindle0", "one.dsk"), one1 = stored("zindle1", "one.dsk");
    EXPECT_EQ(storedFields(1, "one.dsk")[11], "Second");
    zindle_.stop();

    // Another desktop has its own set: none yet, so the launcher has nothing to show.
    harness::iniWrite("kiv.ini", "kiv", "desktopfile", "two.dsk");
    ASSERT_TRUE(zindle_.start("zindle.exe"));
    // Starts as 1, so that an exit code that was not filled in cannot pass for the expected 0.
    DWORD code = 1;
    EXPECT_TRUE(zindle_.waitExit(10000, &code));
    EXPECT_EQ(code, 0u);
    ASSERT_TRUE(start("-x 300 -y 300 " + probe_));
    SendMessageA(host_, WM_COMMAND, IDM_KIV_SAVE_DESKTOP, 0);
    EXPECT_EQ(stored("nzindles", "two.dsk"), "1");
    zindle_.stop();

    // Back on the first desktop, its two buttons come back where they were.
    harness::iniWrite("kiv.ini", "kiv", "desktopfile", "one.dsk");
    // An empty command line makes no button of its own; both come from the stored list.
    ASSERT_TRUE(start("", 2));
    EXPECT_TRUE(buttonAt(40, 40));
    HWND second = buttonAt(200, 40);
    ASSERT_TRUE(second);
    // A width of 64 shows that the large size came back along with the place.
    EXPECT_EQ(harness::windowRect(second).right - 200, 64);
    // Writes the restored buttons again. The lines must match those saved first, so reading and
    // writing lose nothing, and the other desktop keeps its count.
    describe();
    EXPECT_EQ(stored("zindle0", "one.dsk"), one0);
    EXPECT_EQ(stored("zindle1", "one.dsk"), one1);
    EXPECT_EQ(stored("nzindles", "two.dsk"), "1");
}

TEST_F(Zindle, ACommandLineButtonWithoutAPlaceLiesOnTheOneBefore) {
    // x and y differ, so that a mix-up of the two would show.
    ASSERT_TRUE(start("-x 100 -y 120 " + probe_));
    startAgain(probe_);
    ASSERT_TRUE(waitButtons(2));
    for (HWND b : buttons()) {
        EXPECT_EQ(harness::windowRect(b).left, 100);
        EXPECT_EQ(harness::windowRect(b).top, 120);
    }
}

TEST_F(Zindle, ClicksLaunchAsTheSingleClickOptionSays) {
    ASSERT_TRUE(start("-b -x 96 -y 96 " + probe_));
    HWND button = buttonAt(96, 96);
    ASSERT_TRUE(button);
    const POINT at = middleOf(button);
    harness::bringToFront(button);

    harness::mouseClick(at.x, at.y);
    // 800 ms is longer than Windows' usual double-click time of 500 ms. A delayed launch would
    // show by now, and the next click cannot pair with this one.
    harness::pumpFor(800);
    EXPECT_EQ(probeLog().size(), 0u) << "outside single-click mode a click launches nothing";
    harness::mouseDoubleClick(at.x, at.y);
    ASSERT_TRUE(waitLaunches(1));
    // The probe's line holds the directory first, then the show command; 5 is SW_SHOW.
    const std::vector<std::string> launch = split(probeLog()[0], '|');
    EXPECT_EQ(lower(launch[0]), lower(dir_)) << "in the program's own directory";
    EXPECT_EQ(launch[1], "5") << "shown";

    EXPECT_EQ(harness::sendSuite(button, UMC_SET_SINGLECLICK, 1), 0);
    // Without the pause, the single click could be taken as part of the double click before it.
    harness::pumpFor(800);
    harness::mouseClick(at.x, at.y);
    ASSERT_TRUE(waitLaunches(2));
    harness::pumpFor(800);
    harness::mouseDoubleClick(at.x, at.y);
    ASSERT_TRUE(waitLaunches(3));
    // A second launch from the same double click would need a moment to reach the log. The total
    // is 1 + 1 + 1 = 3; launching on both clicks would make it 4.
    harness::pumpFor(1000);
    EXPECT_EQ(probeLog().size(), 3u) << "in single-click mode a double click launches once";
}

TEST_F(Zindle, TheKeysActOnTheActiveButton) {
    ASSERT_TRUE(start("-x 40 -y 40 " + probe_));
    // The file "second" marks this button's launches, since both buttons start the same probe and
    // write to one log.
    startAgain("-x 140 -y 40 " + probe_ + " second");
    ASSERT_TRUE(waitButtons(2));
    HWND second = buttonAt(140, 40);
    ASSERT_TRUE(second);
    harness::bringToFront(second);
    harness::keyPress('L', {VK_CONTROL});
    ASSERT_TRUE(waitLaunches(1));
    EXPECT_EQ(split(probeLog()[0], '|').back(), "second") << "the active button launched";

    harness::keyPress(VK_F1);
    EXPECT_EQ(takeBox("Zindle Error"), "The help file zindlep.hlp was not found.");
}

TEST_F(Zindle, CtrlOrTheMiddleButtonDragsAButtonOnItsGrid) {
    ASSERT_TRUE(start("-b -x 96 -y 96 " + probe_));
    startAgain("-s -x 300 -y 300 " + probe_);
    ASSERT_TRUE(waitButtons(2));
    HWND large = buttonAt(96, 96), small = buttonAt(300, 300);
    ASSERT_TRUE(large && small);
    // Ctrl is let go right after the button goes down, so the state at the press decides whether
    // it is a drag. The way is split into six moves: for dx = 37 they reach 6, 12, 18, 24, 30 and
    // 37, the last one exactly at the goal. Button 0 is the left one, 2 the middle one.
    auto drag = [&](HWND b, int dx, int dy, int button, bool ctrl) {
        const POINT from = middleOf(b);
        harness::mouseMove(from.x, from.y);
        if (ctrl) key(VK_CONTROL, true);
        harness::mouseDown(from.x, from.y, button);
        if (ctrl) key(VK_CONTROL, false);
        for (int i = 1; i <= 6; ++i) harness::mouseMove(from.x + dx * i / 6, from.y + dy * i / 6);
        harness::mouseUp(from.x + dx, from.y + dy, button);
        harness::pumpFor(200);
        return harness::windowRect(b);
    };
    RECT r = drag(large, 40, 40, 0, false);
    EXPECT_EQ(r.left, 96) << "a plain left drag moves nothing";
    EXPECT_EQ(r.top, 96);
    // 96 + 37 = 133 and 96 + 23 = 119, both rounded down. The grid is 16 for the large button and
    // 12 for the small one, a quarter of the width in both cases.
    r = drag(large, 37, 23, 0, true);
    EXPECT_EQ(r.left, 128) << "133 to the grid of 16";
    EXPECT_EQ(r.top, 112) << "119 to the grid of 16";
    // Starts from where the last drag left the button: 128 - 50 = 78 and 112 + 30 = 142. The drags
    // build on each other, so their order matters.
    r = drag(large, -50, 30, 2, false);
    EXPECT_EQ(r.left, 64) << "78 to the grid of 16";
    EXPECT_EQ(r.top, 128) << "142 to the grid of 16";
    r = drag(small, 20, -13, 2, false);
    EXPECT_EQ(r.left, 312) << "320 to the grid of 12";
    EXPECT_EQ(r.top, 286 / 12 * 12);
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    // A drag by the whole screen width would carry the button off the screen.
    r = drag(large, screenW, 0, 0, true);
    EXPECT_EQ(r.right, screenW) << "stops at the right edge of the screen";

    // A move that asks for no size, z-order or activation change is refused.
    const RECT before = harness::windowRect(small);
    // With SWP_NOSIZE the two zeros are ignored, so this asks for a pure move, far from where the
    // button stands.
    SetWindowPos(small, nullptr, 500, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    harness::pumpFor(200);
    EXPECT_EQ(harness::windowRect(small).left, before.left);
    EXPECT_EQ(harness::windowRect(small).top, before.top);
}

TEST_F(Zindle, TabAndShiftTabGoRoundTheButtons) {
    ASSERT_TRUE(start("-x 40 -y 40 " + probe_));
    startAgain("-x 140 -y 40 " + probe_);
    // The wait before the third start fixes the order in which the buttons are made, and Tab
    // follows that order.
    ASSERT_TRUE(waitButtons(2));
    startAgain("-x 240 -y 40 " + probe_);
    ASSERT_TRUE(waitButtons(3));
    HWND a = buttonAt(40, 40), b = buttonAt(140, 40), c = buttonAt(240, 40);
    ASSERT_TRUE(a && b && c);
    const POINT at = middleOf(c);
    // A single click activates the button without launching, because single-click mode is off.
    harness::mouseClick(at.x, at.y);
    ASSERT_TRUE(harness::waitUntil([&] { return GetForegroundWindow() == c; }));
    struct Step {
        bool shift;
        HWND next;
    } steps[] = {{false, a}, {false, b}, {true, a}, {true, c}, {true, b}};
    // The walk starts at c: Tab wraps to a and goes on to b, then Shift+Tab goes back to a, wraps
    // to c and goes on to b. Each step depends on the one before.
    for (const Step& s : steps) {
        if (s.shift)
            harness::keyPress(VK_TAB, {VK_SHIFT});
        else
            harness::keyPress(VK_TAB);
        EXPECT_TRUE(harness::waitUntil([&] { return GetForegroundWindow() == s.next; }))
            << (s.shift ? "Shift+Tab" : "Tab") << " to the button at " << harness::windowRect(s.next).left;
    }
}

TEST_F(Zindle, TheDropHintSaysWhatADropWouldDo) {
    const std::string notes = lower(dir_ + "\\notes.txt");
    ASSERT_TRUE(harness::writeFile(notes, "notes"));
    ASSERT_TRUE(start("-x 40 -y 40 " + probe_));
    // A button on a text file is not hot, so it gives the plain form of the hint.
    startAgain("-x 140 -y 40 " + notes);
    ASSERT_TRUE(waitButtons(2));
    HWND hot = buttonAt(40, 40), plain = buttonAt(140, 40);
    ASSERT_TRUE(hot && plain);
    struct Case {
        HWND button;
        // Bytes the answer may fill, the terminator included. With 12, "Load a.txt with ..." keeps
        // its first 11 characters, the blank after the name among them; with 1 there is room for
        // the terminator alone.
        uint32_t size;
        const char* name;
        std::string answer;
    } cases[] = {
        {hot, kDropHintBlockSize, "a.txt", "Load a.txt with " + probe_},
        {hot, kDropHintBlockSize, "", "Load file with " + probe_},
        {plain, kDropHintBlockSize, "a.txt", "Zindle a.txt"},
        {plain, kDropHintBlockSize, "", "Zindle file"},
        {hot, 12, "a.txt", "Load a.txt "},  // cut to the block, terminated
        {plain, 1, "a.txt", ""},
    };
    for (const Case& c : cases) {
        // -1 cannot be mistaken for the 0 that is expected.
        int32_t result = -1;
        EXPECT_EQ(harness::sendSuiteBlock(c.button, UMC_DROP_HINT, c.size, c.name, &result), c.answer);
        EXPECT_EQ(result, 0);
    }
}

TEST_F(Zindle, TheLastButtonClosedWritesTheOptionsAndEndsTheProgram) {
    struct Case {
        const char* keys;
        WORD vk;
        WORD modifier;
    } cases[] = {{"Ctrl+D", 'D', VK_CONTROL}, {"Alt+F4", VK_F4, VK_MENU}};
    // A large, hot button at 60, 60 with the caption "Stored" and no file, options or directory.
    const std::string line = "60,60,0,0,1,0,," + probe_ + ",,,,Stored,0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Written anew for each key, so that both rounds start from the same list.
        harness::iniWrite("zindle.ini", kDesktop, "nzindles", "1");
        harness::iniWrite("zindle.ini", kDesktop, "zindle0", line);
        harness::iniWrite("kiv.ini", "zindle", "forgetfile", "1");
        ASSERT_TRUE(start(""));
        HWND button = buttons().at(0);
        // Switched on by message and not in kiv.ini, so that the "1" read below must have been
        // written by the launcher as it ended.
        EXPECT_EQ(harness::sendSuite(button, UMC_SET_SINGLECLICK, 1), 0);
        harness::bringToFront(button);
        harness::keyPress(c.vk, {c.modifier});
        DWORD code = 1;
        ASSERT_TRUE(zindle_.waitExit(10000, &code));
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(harness::iniRead("kiv.ini", "zindle", "singleclick"), "1");
        EXPECT_EQ(harness::iniRead("kiv.ini", "zindle", "forgetfile"), "1");
        // This test does not set smalldefault, so finding it shows that the launcher writes that
        // option too.
        EXPECT_EQ(harness::iniRead("kiv.ini", "zindle", "smalldefault"), "1");
        // Closing a button does not take it off the stored list, so it comes back at the next
        // start.
        EXPECT_EQ(stored("nzindles"), "1") << "the stored list is left as it was";
        EXPECT_EQ(stored("zindle0"), line);
        zindle_.stop();
        // Back to 0, so that the "1" expected in the next round cannot be left over from this one.
        harness::iniWrite("kiv.ini", "zindle", "singleclick", "0");
    }
}

TEST_F(Zindle, HostileStoredLinesMakeHarmlessButtons) {
    // Written as bytes: Wine's profile writer itself mangles values beyond 32,767 characters.
    ASSERT_TRUE(harness::writeFile(harness::iniPath("zindle.ini"),
                                   std::string("[") + kDesktop + "]\r\nnzindles=4\r\n" + "zindle0=10,10,0,0,1,0,," +
                                       std::string(100000, 'a') + ",f,o,d,Long,0\r\n" +
                                       "zindle1=99999,-99999,1,0,0,99999999999,,,,,,,\r\n" +
                                       // zindle2 is missing: still a button, with no program.
                                       "zindle3=" + std::string(5000, ',') + "\r\n"));
    // Four buttons are expected, one for each number below the count, whether or not its line
    // makes sense.
    ASSERT_TRUE(start("", 4));
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    for (HWND b : buttons()) {
        const RECT r = harness::windowRect(b);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, screenW);
        EXPECT_LE(r.bottom, screenH);
    }
    // The line of zindle1 asks for x = 99999 and y = -99999. The button is small, so the furthest
    // place that keeps it whole is 48 pixels from the right edge, at the top.
    EXPECT_TRUE(buttonAt(screenW - 48, 0)) << "held on the screen";
    describe();
    EXPECT_EQ(stored("nzindles"), "4");
    const std::vector<std::string> first = storedFields(0);
    ASSERT_EQ(first.size(), 13u);
    EXPECT_EQ(first[7], "") << "a program too long for a path is refused, never cut";
    // The fields behind the refused program keep their places: "f" is still the file and "Long"
    // the caption.
    EXPECT_EQ(first[8], "f");
    EXPECT_EQ(first[11], "Long");
    // The missing line gives a button without program or caption, which gets this text as its
    // caption.
    EXPECT_EQ(storedFields(2)[11], "(noexe)");

    // A count that makes no sense makes no buttons, and the launcher ends.
    zindle_.stop();
    harness::iniWrite("zindle.ini", kDesktop, "nzindles", "-3");
    ASSERT_TRUE(zindle_.start("zindle.exe"));
    DWORD code = 1;
    // With no buttons to show the launcher ends by itself and returns 0, as it does for a desktop
    // without a list.
    EXPECT_TRUE(zindle_.waitExit(10000, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(Zindle, TheDescribeRequestKeepsToTheHostsBuffer) {
    ASSERT_TRUE(start("-x 40 -y 40 " + probe_));
    // The argument is the size of the buffer offered for the program's path. At 0 the request is
    // dropped before the buttons are written.
    EXPECT_EQ(describe(0), "") << "no program buffer: nothing";
    EXPECT_EQ(stored("nzindles"), "<none>") << "and nothing saved";
    // Eight bytes cannot hold the path, so the answer stays empty. Saving depends on a buffer
    // being there, not on the path fitting into it.
    EXPECT_EQ(describe(8), "") << "a path that does not fit is not cut";
    EXPECT_EQ(stored("nzindles"), "1") << "the buttons are saved all the same";
    EXPECT_EQ(harness::sendSuite(mainWindow(), UMC_DESCRIBE, 0), 0) << "a null record";
}

TEST_F(Zindle, IconsComeFromTheIconFileOrTheDefault) {
    const std::string zindleExe = lower(harness::binDir() + "\\zindle.exe");
    struct Case {
        const char* name;
        std::string args;
        // The path is known at run time, so null stands for it here and is replaced when the field
        // is compared.
        const char* iconfile;  // null: the zindle program
        const char* iconindex;
        // Navy is also the colour of the program's second icon, so the pixel alone cannot tell
        // that icon from the default. The stored file and index, compared below, settle it. They
        // also show that index 7 is kept though the first icon is drawn, while a missing icon file
        // clears both.
        COLORREF titleBar;  // at (10, 7) of the icon: navy in the default icon
    } cases[] = {
        {"a program without icons", "", "", "0", RGB(0, 0, 128)},
        {"an icon file's first icon", "-I " + zindleExe, nullptr, "0", RGB(192, 192, 192)},
        {"an icon file's second icon", "-I " + zindleExe + " -i 1", nullptr, "1", RGB(0, 0, 128)},
        {"an index past the end: the first", "-I " + zindleExe + " -i 7", nullptr, "7", RGB(192, 192, 192)},
        {"a missing icon file", "-I c:\\none.ico -i 3", "", "0", RGB(0, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the old list gone, the launcher comes up with the command line's button alone, and
        // buttons().at(0) is sure to be the one of this case.
        harness::iniRemove("zindle.ini");  // no buttons of the case before
        ASSERT_TRUE(start("-b -x 96 -y 96 " + c.args + " " + probe_));
        HWND button = buttons().at(0);
        harness::bringToFront(button);
        // Corner, then the icon's offset in a large button (16 across, 8 down), then the pixel
        // within the icon: (122, 111).
        EXPECT_EQ(drawnPixel(button, 96 + 16 + 10, 96 + 8 + 7, c.titleBar), c.titleBar);
        describe();
        const std::vector<std::string> fields = storedFields(0);
        ASSERT_EQ(fields.size(), 13u);
        EXPECT_EQ(fields[6], c.iconfile ? c.iconfile : zindleExe);
        EXPECT_EQ(fields[5], c.iconindex);
        zindle_.stop();
    }
}

TEST_F(Zindle, ButtonsLookRaisedOrPressedWithTheirCaptionColour) {
    const std::string notes = lower(dir_ + "\\notes.txt");
    ASSERT_TRUE(harness::writeFile(notes, "notes"));
    ASSERT_TRUE(start("-b -x 40 -y 40 -c Hot " + probe_));
    startAgain("-b -x 120 -y 40 " + notes);
    // Large buttons cover 40 to 104 and 120 to 184, small ones 200 to 248 and 264 to 312. None
    // overlaps another, so the screen shows all four whole.
    startAgain("-s -x 200 -y 40 -c Hot " + probe_);
    startAgain("-s -x 264 -y 40 " + notes);
    ASSERT_TRUE(waitButtons(4));
    HWND largeHot = buttonAt(40, 40), largePlain = buttonAt(120, 40), smallHot = buttonAt(200, 40),
         smallPlain = buttonAt(264, 40);
    ASSERT_TRUE(largeHot && largePlain && smallHot && smallPlain);

    // The caption colour depends on hot or plain, not on the size: dark red for the buttons with a
    // program, yellow for those with a document.
    struct Look {
        HWND button;
        COLORREF caption;
    } looks[] = {{largeHot, RGB(128, 0, 0)},
                 {largePlain, RGB(255, 255, 0)},
                 {smallHot, RGB(128, 0, 0)},
                 {smallPlain, RGB(255, 255, 0)}};
    // Between them the two rounds show both sizes and both kinds as the active button, and the
    // rest as inactive.
    for (HWND active : {largeHot, smallPlain}) {
        harness::bringToFront(active);
        // The pixels are read from the screen, so both the button that gained the activation and
        // the one that lost it must have been repainted.
        harness::pumpFor(400);
        harness::screenshot(active == largeHot ? "zindle-buttons-large-hot-active"
                                               : "zindle-buttons-small-plain-active");
        for (const Look& l : looks) {
            const RECT r = harness::windowRect(l.button);
            // The buttons are square, so w / 2 is the middle of an edge in both directions.
            // Sampling there stays clear of the corners, where light and dark edges meet.
            const int w = r.right - r.left;
            const bool pressed = l.button == active;
            SCOPED_TRACE(std::to_string(r.left) + (pressed ? " active" : " inactive"));
            // Raised: light top and left edges, black right and bottom; pressed: the other way round.
            EXPECT_EQ(screenPixel(r.left + w / 2, r.top), pressed ? RGB(0, 0, 0) : RGB(192, 192, 192));
            EXPECT_EQ(screenPixel(r.left, r.top + w / 2), pressed ? RGB(0, 0, 0) : RGB(192, 192, 192));
            EXPECT_EQ(screenPixel(r.right - 1, r.top + w / 2), pressed ? RGB(192, 192, 192) : RGB(0, 0, 0));
            EXPECT_EQ(screenPixel(r.left + w / 2, r.bottom - 1), pressed ? RGB(192, 192, 192) : RGB(0, 0, 0));
            // The caption sits under the icon, in its colour on the gray face.
            const RECT caption{r.left + 3, r.top + 35, r.right - 3, r.bottom - 3};
            // The area leaves out the edges and the icon: 58 by 26 pixels in a large button, 42 by
            // 10 in a small one. A handful of pixels in the caption's colour is enough, as the
            // exact shapes depend on the font.
            EXPECT_GT(pixelsOf(caption, l.caption), 5);
        }
    }
}

}  // namespace
