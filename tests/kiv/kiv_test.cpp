// The host stand-in as the accessories see it: atom, targets, trash, hints,
// requests and the saved desktop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness.h"
#include "kiv_ids.h"
#include "suite.h"
#include "suite_facts.h"
#include "test_windows.h"

namespace {

// kiv with its trash and desktop file in a scratch folder.
class Kiv : public testing::Test {
protected:
    // The ini entries are written before a test calls start(), so kiv comes up with both paths
    // already pointing into this test's folder.
    void SetUp() override {
        SuiteRegister(nullptr);
        dir_ = harness::scratchDir("kiv");
        harness::iniWrite(kSuiteIni, "kiv", "trash", dir_ + "\\trash");
        harness::iniWrite(kSuiteIni, "kiv", "desktopfile", dir_ + "\\test.dsk");
    }
    // Some tests have stopped kiv themselves by now, so stop() has to bear a second call.
    void TearDown() override {
        kiv_.stop();
        harness::iniRemove(kSuiteIni);
    }
    // Starts kiv and waits for its main window, then for the KIV_NODROP_CLASS one, so that tests
    // can look up the targets straight away. Null means that the process did not start or its main
    // window did not appear; a missing target shows only in target().
    HWND start() {
        if (!kiv_.start("kiv.exe")) return nullptr;
        HWND host = kiv_.waitWindow("kiv");
        harness::waitForWindow(KIV_NODROP_CLASS, kiv_.pid());
        return host;
    }
    // Looks only among the windows of the kiv started here, by its process id.
    HWND target(const char* cls) const { return harness::findWindow(cls, kiv_.pid()); }

    std::string dir_;
    harness::Process kiv_;
};

// Reads the whole list box of the kiv process, one string per row. Without a log window the count
// is 0 and the result is empty.
std::vector<std::string> LogLines(HWND host) {
    HWND log = GetDlgItem(host, IDC_KIV_LOG);
    std::vector<std::string> lines;
    const LRESULT n = SendMessageA(log, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        // Wide on purpose: Wine hands a cross-process LB_GETTEXT back as UTF-16 even to the A call.
        wchar_t wide[1024] = L"";
        // The length leaves out the closing null, so 1023 characters are the most that fit in the
        // buffer. A longer row is not fetched and goes in as an empty string, which keeps the row
        // count right.
        if (SendMessageW(log, LB_GETTEXTLEN, i, 0) < 1024)
            SendMessageW(log, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
        char line[1024] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, line, sizeof line, nullptr, nullptr);
        lines.push_back(line);
    }
    return lines;
}

// Matches any part of a row and reads the log afresh on each call, so it can be polled with
// waitUntil while kiv is still adding rows.
bool LogHas(HWND host, const std::string& part) {
    for (const std::string& line : LogLines(host))
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(Kiv, HoldsTheAtomAndShowsItsTargetsWhileItRuns) {
    ASSERT_NE(start(), nullptr);
    EXPECT_NE(GlobalFindAtomA(kHostAtom), 0);
    struct {
        const char* cls;
        int32_t type;
    } targets[] = {
        {KIV_TRASH_CLASS, APP_TRASH}, {KIV_CONTAINER_CLASS, APP_DROP_CONTAINER}, {KIV_NODROP_CLASS, APP_NO_DROP}};
    for (const auto& t : targets) {
        HWND w = target(t.cls);
        ASSERT_NE(w, nullptr) << t.cls;
        EXPECT_EQ(harness::sendSuite(w, UMC_APP_TYPE), t.type) << t.cls;
        RECT r;
        GetWindowRect(w, &r);
        POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The lookup starts from a screen point, so it has to come back with the target itself
        // even where a child window covers that point.
        EXPECT_EQ(SuiteFindDropTarget(middle), w) << t.cls << ": its middle (a child for the container)";
    }
    harness::screenshot("kiv-desktop");

    harness::Process second;
    ASSERT_TRUE(second.start("kiv.exe"));
    // Starts at 0 so that the expected 1 can only come from the process.
    DWORD code = 0;
    ASSERT_TRUE(second.waitExit(10000, &code));
    EXPECT_EQ(code, 1u) << "a second host ends at once";

    // Stopped here and not left to TearDown, because the atom can be checked only after the host
    // has gone.
    kiv_.stop();
    EXPECT_EQ(GlobalFindAtomA(kHostAtom), 0) << "the atom goes with the host";
}

TEST_F(Kiv, TrashMovesFilesIntoItsFolderAndDestroysNothing) {
    ASSERT_NE(start(), nullptr);
    HWND trash = target(KIV_TRASH_CLASS);
    // Both files are called a.txt, so they collide once they are moved into the one trash folder.
    const std::string a = dir_ + "\\a.txt", b = dir_ + "\\sub\\a.txt", sub = dir_ + "\\sub";
    // The folder has to exist before the second file can be written into it.
    CreateDirectoryA(sub.c_str(), nullptr);
    ASSERT_TRUE(harness::writeFile(a, "first"));
    ASSERT_TRUE(harness::writeFile(b, "second"));

    harness::sendSuite(trash, UMC_TRASH_BEGIN);
    // The order matters: a goes first and keeps the name a.txt, then b arrives and becomes
    // a.txt.2.
    for (const std::string& path : {a, b, sub, std::string("a.txt")})
        harness::sendSuiteBlock(trash, UMC_TRASH_FILE, kPathBlockSize, path);
    harness::sendSuite(trash, UMC_TRASH_FLUSH);

    // Nothing waits between the flush and these checks, so the moves must be finished when the
    // flush call returns.
    EXPECT_FALSE(harness::fileExists(a));
    EXPECT_FALSE(harness::fileExists(b));
    EXPECT_TRUE(harness::fileExists(sub)) << "a directory is not taken";
    EXPECT_TRUE(harness::fileExists(dir_ + "\\trash\\a.txt"));
    EXPECT_TRUE(harness::fileExists(dir_ + "\\trash\\a.txt.2")) << "a second a.txt does not overwrite the first";
}

TEST_F(Kiv, ContainerAnswersTheDropHint) {
    ASSERT_NE(start(), nullptr);
    HWND container = target(KIV_CONTAINER_CLASS);
    // A value the container is not expected to give, so that the 0 below proves an answer was
    // written.
    int32_t answer = -5;
    EXPECT_EQ(harness::sendSuiteBlock(container, UMC_DROP_HINT, kDropHintBlockSize, "notes.txt", &answer),
              "Put notes.txt in the container");
    EXPECT_EQ(answer, 0);
    // A block of 12 bytes holds 11 characters and the closing null, so "Put notes.txt in the
    // container" ends after "Put notes.t".
    EXPECT_EQ(harness::sendSuiteBlock(container, UMC_DROP_HINT, 12, "notes.txt"), "Put notes.t") << "cut to its block";
}

TEST_F(Kiv, RequestsReachTheSuiteWindowsAndShowTheirAnswers) {
    harness::TestWindowOptions o;
    o.type = APP_WIB;
    // The top left corner is the point that the request below asks about.
    o.rect = RECT{300, 200, 336, 224};
    harness::TestWindow wib = harness::createTestWindow(o);
    HWND host = start();
    ASSERT_NE(host, nullptr);

    SendMessageA(host, WM_COMMAND, IDM_KIV_IS_ICON_AT, 0);
    // Only the exact corner counts: (301, 200) lies inside the window's rectangle and still gives
    // 0.
    EXPECT_TRUE(harness::waitUntil([&] { return LogHas(host, "at (300, 200) 1, at (301, 200) 0"); }));
    SendMessageA(host, WM_COMMAND, IDM_KIV_PING, 0);
    EXPECT_TRUE(harness::waitUntil([&] { return LogHas(host, "(type 1): 1"); }));
    // The log shows the answer; this shows that the window itself got the ping, and just once.
    EXPECT_EQ(harness::receivedCount(wib.hwnd, UMC_PING), 1);
    DestroyWindow(wib.hwnd);
}

TEST_F(Kiv, SavedDesktopIsRestoredAtTheNextStart) {
    const std::string marker = dir_ + "\\restored.txt";
    harness::TestWindowOptions o;
    o.type = APP_WIB;
    // The window describes this very test program, so restoring the desktop runs main() below with
    // --mark, and the file it writes is the proof.
    o.describeProgram = harness::selfPath();
    o.describeArguments = "--mark " + marker;
    harness::TestWindow wib = harness::createTestWindow(o);

    HWND host = start();
    ASSERT_NE(host, nullptr);
    SendMessageA(host, WM_COMMAND, IDM_KIV_SAVE_DESKTOP, 0);
    // The window and the first kiv are both gone before the second start, which leaves the saved
    // file as the only source for the restore.
    DestroyWindow(wib.hwnd);
    kiv_.stop();
    char line[1024];
    GetPrivateProfileStringA("desktop", "item1", "", line, sizeof line, (dir_ + "\\test.dsk").c_str());
    // The saved line has the program in quotes, one space, then the arguments unquoted, such as
    // "C:\t\test.exe" --mark C:\t\restored.txt.
    std::string expected = "\"";
    expected.append(harness::selfPath()).append("\" --mark ").append(marker);
    EXPECT_EQ(std::string(line), expected);

    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(harness::waitUntil([&] { return harness::fileExists(marker); }, 10000))
        << "the described program was started again with its arguments";
}

TEST_F(Kiv, LogsPressesAndReleasesOnTheBareDesktopFromItsMouseHook) {
    HWND host = start();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(LogHas(host, "No desktop clicks")) << "the mouse hook was not installed";
    // Below the host and right of its targets: nothing but desktop there.
    const POINT bare{900, 800};
    // Either answer means that no other window covers the point; a window there would take the
    // clicks and the log would stay empty.
    const HWND there = WindowFromPoint(bare);
    ASSERT_TRUE(there == nullptr || there == GetDesktopWindow()) << "the point is not bare desktop";
    // Lets the double-click time run out, so that the first press cannot pair with an earlier
    // click and arrive as a double click.
    harness::pumpFor(static_cast<int>(GetDoubleClickTime()) + 100);
    const struct {
        int button;
        const char* down;
        const char* up;
    } cases[] = {{0, "50 desktop (900, 800)", "52 desktop (900, 800)"},
                 {1, "51 desktop (900, 800)", "53 desktop (900, 800)"}};
    for (const auto& c : cases) {
        harness::mouseClick(bare.x, bare.y, c.button);
        EXPECT_TRUE(harness::waitUntil([&] { return LogHas(host, c.up); })) << c.up;
        // Needs no wait of its own: the press comes before the release, so its row must be there
        // once the release is logged.
        EXPECT_TRUE(LogHas(host, c.down)) << c.down;
        harness::pumpFor(static_cast<int>(GetDoubleClickTime()) + 100);
    }
}

// The mark is handled before GoogleTest starts, so a copy launched by kiv runs no tests and cannot
// start another kiv. Its exit code is 0 only if the file was written.
int main(int argc, char** argv) {
    // Started by a restored desktop: leave a mark and end.
    if (argc >= 3 && strcmp(argv[1], "--mark") == 0) return harness::writeFile(argv[2], "restored") ? 0 : 1;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
