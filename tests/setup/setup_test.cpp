// Setup run as the user runs it: from a folder of its own, against the
// system directory of the scratch prefix, with its message boxes answered.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "harness.h"
#include "setup_paths.h"
#include "win_guards.h"

namespace {

// Compared with the box's text character by character, so the unusual \n\r order counts too.
constexpr char kSetupError[] =
    "Could not install Ctl3dv2.dll in the Windows System Directory!\n\rYou will have to install this file manually!";
constexpr char kInstallError[] = "Error running PART2.EXE\r\n";
constexpr int kMessageBoxText = 0xFFFF;
constexpr int kMessageBoxIcon = 0x0440;

// GetSystemDirectoryA returns the length without the terminator, 0 on failure, or the size needed
// when the buffer is too small. The last two both give an empty string here, which SetUp refuses.
std::string SystemDir() {
    char dir[MAX_PATH];
    const UINT n = GetSystemDirectoryA(dir, sizeof dir);
    return std::string(dir, n < sizeof dir ? n : 0);
}

// Takes in folders as well as files, "." and ".." among them; these cancel out when two listings
// are compared. A folder that can't be listed gives an empty set.
std::set<std::string> NamesIn(const std::string& dir) {
    std::set<std::string> names;
    WIN32_FIND_DATAA fd;
    FindGuard find(FindFirstFileA((dir + "\\*").c_str(), &fd));
    if (!find.valid()) return names;
    // FindFirstFileA has already filled in the first entry, so it is stored before the next one is
    // asked for.
    do names.insert(fd.cFileName);
    while (FindNextFileA(find.get(), &fd));
    return names;
}

// Compares names alone: a file that was removed, or rewritten under the same name, does not show
// up here.
std::set<std::string> Added(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::set<std::string> added;
    for (const std::string& name : after)
        if (!before.count(name)) added.insert(name);
    return added;
}

// The second stage's windows, of whatever process setup started.
HWND FindPart2() { return harness::findWindow("part2"); }

// Looks the window up afresh after each close, since several may be open. It waits for the window
// to go before searching again, or the same one would be found twice; a window that won't close
// ends the loop instead of hanging the test.
void CloseEveryPart2() {
    for (HWND w = FindPart2(); w; w = FindPart2()) {
        PostMessageA(w, WM_CLOSE, 0, 0);
        if (!harness::waitUntil([&] { return !IsWindow(w); })) break;
    }
}

// Gives each test a system directory without ctl3dv2.dll and a folder holding setup.exe alone; the
// test adds the other files it needs. TearDown demands the same list of names in the system
// directory as before, so a stray file fails the test that left it.
class SetupRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The checks from here to the prefix comparison must stay ahead of the first DeleteFileA,
        // because this fixture deletes a library from the system directory.
        harness::requireScratchPrefix();
        systemDir_ = SystemDir();
        ASSERT_FALSE(systemDir_.empty());
        // The scratch prefix's own system directory, never the machine's.
        ASSERT_TRUE(harness::fileExists(harness::windowsDir() + "\\kivsuite-scratch-prefix"));
        // rfind with position 0 matches at the start alone. The added backslash keeps a sibling
        // such as "C:\windows2" from passing for a folder inside "C:\windows".
        ASSERT_EQ(systemDir_.rfind(harness::windowsDir() + "\\", 0), 0u) << systemDir_;
        target_ = systemDir_ + "\\ctl3dv2.dll";
        // A part2 window left from an earlier run would be taken for the one this test's setup
        // starts.
        CloseEveryPart2();
        DeleteFileA(target_.c_str());
        ASSERT_FALSE(harness::fileExists(target_));
        // Listed after the library is deleted, so a ctl3dv2.dll that appears later counts as
        // added.
        before_ = NamesIn(systemDir_);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = harness::scratchDir("setup-" + name);
        put("setup.exe");
    }
    void TearDown() override {
        // Setup is stopped first, so that it can't start another part2 after the open ones have
        // been closed.
        setup_.stop();
        CloseEveryPart2();
        DeleteFileA(target_.c_str());
        EXPECT_EQ(NamesIn(systemDir_), before_) << "the system directory is not as it was";
        harness::removeTree(dir_);
    }

    // The ASSERT leaves this helper alone: the failure is recorded, but the calling test goes on.
    // FALSE lets the copy replace an existing file.
    void put(const char* name) { ASSERT_TRUE(CopyFileA((harness::binDir() + "\\" + name).c_str(), (dir_ + "\\" + name).c_str(), FALSE)); }
    void putBytes(const char* name, const std::string& bytes) { ASSERT_TRUE(harness::writeFile(dir_ + "\\" + name, bytes)); }

    void runSetup() { ASSERT_TRUE(setup_.startPath(dir_ + "\\setup.exe")); }

    // Waits for setup's box, checks it, answers it with Enter and gives setup's exit code.
    DWORD answerBox(const char* caption, const char* text, bool exclamation) {
        HWND box = harness::waitDialog(setup_.pid(), caption, 10000);
        EXPECT_TRUE(box) << "no box \"" << caption << "\"";
        // 99 is neither of the exit codes the tests expect from setup (0 and 1), so a missing box
        // also fails the caller's comparison.
        if (!box) return 99;
        char shown[256] = "";
        GetDlgItemTextA(box, kMessageBoxText, shown, sizeof shown);
        EXPECT_STREQ(shown, text);
        // The box's icon control holds an icon (the exclamation mark), or nothing.
        const LRESULT icon = SendMessageA(GetDlgItem(box, kMessageBoxIcon), STM_GETICON, 0, 0);
        EXPECT_EQ(icon != 0, exclamation) << "icon";
        harness::screenshot(std::string("setup-") + caption, box);
        // The key press names no window, so the box has to be in front to receive it.
        harness::bringToFront(box);
        harness::keyPress(VK_RETURN);
        return exitCode();
    }
    // Setup and part2 are separate processes, and this waits for setup alone. The tests that
    // succeed call it while part2 is still open, so they also show that setup does not wait for
    // its second stage.
    DWORD exitCode() {
        DWORD code = 99;
        EXPECT_TRUE(setup_.waitExit(10000, &code)) << "setup did not end";
        return code;
    }
    // part2's window and what it says about the 3-D control library.
    std::string part2Report() {
        HWND w = harness::waitForWindow("part2", 0, 10000);
        if (!w) return "part2 not started";
        return harness::windowText(harness::child(w, "Static"));
    }
    void expectNoPart2() {
        // Absence can only be watched for a while: a part2 that opened after this half second
        // would go unnoticed here.
        harness::pumpFor(500);
        EXPECT_EQ(FindPart2(), nullptr) << "part2 was started";
    }

    std::string systemDir_, target_, dir_;
    std::set<std::string> before_;
    harness::Process setup_;
};

TEST_F(SetupRun, WithTheLibraryPresentCopiesNothingAndStartsPart2) {
    // What is there stays, even with a compressed copy beside setup.
    const std::string present = harness::readFile(harness::binDir() + "\\ctl3dv2.dll") + "present";
    ASSERT_TRUE(harness::writeFile(target_, present));
    put("ctl3dv2.dl_");
    put("part2.exe");
    runSetup();
    EXPECT_EQ(exitCode(), 1u);
    EXPECT_EQ(part2Report(),
              "The second stage of the installation is running.\r\n3-D control library: " + target_);
    // The text added at the end makes the file present differ from what the compressed copy
    // expands to, so an overwrite can't pass unseen.
    EXPECT_TRUE(harness::readFile(target_) == present) << "the library present was replaced";
    EXPECT_EQ(Added(before_, NamesIn(systemDir_)), std::set<std::string>{"ctl3dv2.dll"});
}

TEST_F(SetupRun, WithoutTheCompressedCopySaysSetupErrorAndStartsNothing) {
    put("part2.exe");
    runSetup();
    // Setup ends with 1 both here and after a success, so it is the box that tells the two apart.
    // The Install Error case ends with 0.
    EXPECT_EQ(answerBox("Setup Error", kSetupError, true), 1u);
    expectNoPart2();
    EXPECT_FALSE(harness::fileExists(target_));
}

TEST_F(SetupRun, ExpandsTheCompressedCopyThenStartsPart2) {
    put("ctl3dv2.dl_");
    put("part2.exe");
    runSetup();
    EXPECT_EQ(exitCode(), 1u);
    EXPECT_EQ(Added(before_, NamesIn(systemDir_)), std::set<std::string>{"ctl3dv2.dll"});
    EXPECT_TRUE(harness::readFile(target_) == harness::readFile(harness::binDir() + "\\ctl3dv2.dll"))
        << "the expanded library is not our ctl3dv2.dll";
    // The second stage finds the library where setup put it.
    EXPECT_EQ(part2Report(),
              "The second stage of the installation is running.\r\n3-D control library: " + target_);
}

TEST_F(SetupRun, Part2NotOnTheSearchPathSaysInstallErrorAndEndsWithZero) {
    put("ctl3dv2.dl_");
    runSetup();
    EXPECT_EQ(answerBox("Install Error", kInstallError, false), 0u);
    EXPECT_TRUE(harness::fileExists(target_)) << "the library goes in before part2 is looked for";
    expectNoPart2();
}

TEST_F(SetupRun, ADamagedCompressedCopyLeavesNothingInTheSystemDirectory) {
    const std::string good = harness::readFile(harness::binDir() + "\\ctl3dv2.dl_");
    const std::string plain = harness::readFile(harness::binDir() + "\\ctl3dv2.dll");
    // Makes sure that the half cut below still has a whole head with some data after it.
    ASSERT_GT(good.size(), 1000u);
    std::string wrongMethod = good;
    // Byte 8 of the head names the compression method.
    wrongMethod[8] = 'B';
    std::string longer = good;
    // Byte 10 is the lowest byte of the expanded length.
    longer[10] = static_cast<char>(longer[10] + 1);  // says one byte more than it holds
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"only the head", good.substr(0, kCompressedHeadSize)},
        {"cut inside the head", good.substr(0, 9)},
        {"empty", ""},
        {"not compressed", plain},
        {"another method", wrongMethod},
        {"a length it does not hold", longer},
    };
    put("part2.exe");
    // Half the file, the bare head and the false length still have a well-formed head, so the
    // damage shows only against the data. The other four already fail on the head. Each case
    // overwrites the same file and is held against the same before_, so a leftover from one case
    // would also fail the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putBytes("ctl3dv2.dl_", c.bytes);
        runSetup();
        EXPECT_EQ(answerBox("Setup Error", kSetupError, true), 1u);
        EXPECT_EQ(NamesIn(systemDir_), before_) << "a file was left in the system directory";
        expectNoPart2();
    }
}

TEST_F(SetupRun, ASetupFolderTooDeepForTheExpansionLibrarySaysSetupError) {
    // The expansion library takes paths of at most 127 characters; setup's own still fits.
    std::string deep = dir_ + "\\" + std::string(100, 'd');
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
    // Guards the premise of the test: with a short scratch path the limit would not be reached.
    // For an 11-character file name, a dir_ of 15 characters is just enough: 15 + 1 + 100 + 1 + 11
    // = 128.
    ASSERT_GT(deep.size() + 1 + strlen(kCompressedName), 127u);
    ASSERT_TRUE(CopyFileA((dir_ + "\\setup.exe").c_str(), (deep + "\\setup.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((harness::binDir() + "\\ctl3dv2.dl_").c_str(), (deep + "\\ctl3dv2.dl_").c_str(), FALSE));
    // Started directly, because runSetup would take the copy in dir_, whose path is shorter.
    ASSERT_TRUE(setup_.startPath(deep + "\\setup.exe"));
    EXPECT_EQ(answerBox("Setup Error", kSetupError, true), 1u);
    EXPECT_FALSE(harness::fileExists(target_));
}

}  // namespace
