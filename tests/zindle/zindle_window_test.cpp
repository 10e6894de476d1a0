// Buttons made in this process, so that a shell drag's WM_DROPFILES can be
// posted to them with a drop of the test's own: several files at once, a
// name too long for a path, on hot and plain buttons.
#include <gtest/gtest.h>
// The shell's headers need the types of <windows.h> first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

#include <string>
#include <vector>

#include "button_window.h"
#include "harness.h"
#include "main_window.h"
#include "zindle_fixture.h"
#include "zindle_program.h"

namespace {

using zindle_test::lower;
using zindle_test::probeLaunches;

std::wstring wide(const std::string& s) {
    wchar_t w[1024];
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w, 1024);
    return w;
}

// A drop as the shell hands it over: ANSI names after a DROPFILES head, ended by two zeros.
HDROP makeDrop(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += n + '\0';
    list += '\0';
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
    auto* head = static_cast<DROPFILES*>(GlobalLock(memory));
    head->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<char*>(head) + sizeof(DROPFILES), list.data(), list.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

class ZindleWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartLauncher(GetModuleHandleA(nullptr))); }
    void SetUp() override {
        dir_ = lower(harness::scratchDir("zindle-window"));
        probe_ = dir_ + "\\probe.exe";
        // The probe is built beside the launcher's other test.
        std::string tests = harness::selfPath();
        tests = tests.substr(0, tests.find_last_of('\\'));
        tests = tests.substr(0, tests.find_last_of('\\'));
        ASSERT_TRUE(CopyFileA((tests + "\\zindle_test\\zindle_probe.exe").c_str(), probe_.c_str(), FALSE));
        for (const char* name : {"a.txt", "b c.txt", "d.txt"}) ASSERT_TRUE(harness::writeFile(dir_ + "\\" + name, "x"));
    }
    // A button of this process for the probe (hot) or for a document (plain).
    HWND button(const std::string& program) {
        const size_t before = g_zindle.buttons.size();
        AddCommandLineButton({L"zindle.exe", L"-x", L"40", L"-y", L"40", wide(program)});
        return g_zindle.buttons.size() == before + 1 ? g_zindle.buttons.back() : nullptr;
    }
    void dropOn(HWND b, const std::vector<std::string>& names) {
        PostMessageA(b, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(names)), 0);
        harness::pumpFor(100);
    }
    std::string dir_, probe_;
};

TEST_F(ZindleWindow, SeveralFilesOnAHotButtonOpenInOneLaunchEachWhole) {
    HWND hot = button(probe_);
    ASSERT_TRUE(hot);
    dropOn(hot, {dir_ + "\\A.TXT", dir_ + "\\b c.txt"});
    ASSERT_TRUE(harness::waitUntil([&] { return probeLaunches(probe_).size() == 1; }));
    EXPECT_EQ(probeLaunches(probe_)[0], dir_ + "|5|" + dir_ + "\\a.txt|" + dir_ + "\\b c.txt");
    EXPECT_EQ(ButtonRecordOf(hot)->dir(), dir_);
    DestroyWindow(hot);
}

TEST_F(ZindleWindow, APlainButtonTakesTheFirstOfSeveralAsItsProgram) {
    HWND plain = button(dir_ + "\\d.txt");
    ASSERT_TRUE(plain);
    ASSERT_FALSE(ButtonRecordOf(plain)->hot);
    const std::string tooLong = dir_ + "\\" + std::string(300, 'n') + ".txt";
    dropOn(plain, {tooLong, dir_ + "\\missing.txt", dir_ + "\\b c.txt", dir_ + "\\a.txt"});
    EXPECT_EQ(ButtonRecordOf(plain)->launch(), dir_ + "\\b c.txt") << "the first name that is a file";
    EXPECT_EQ(ButtonRecordOf(plain)->caption(), "b c");
    EXPECT_EQ(probeLaunches(probe_).size(), 0u);
    DestroyWindow(plain);
}

TEST_F(ZindleWindow, ADropOfNothingUsableChangesNothing) {
    HWND hot = button(probe_);
    ASSERT_TRUE(hot);
    dropOn(hot, {dir_ + "\\missing.txt", dir_});
    EXPECT_EQ(ButtonRecordOf(hot)->launch(), probe_);
    EXPECT_EQ(ButtonRecordOf(hot)->file(), "");
    EXPECT_EQ(probeLaunches(probe_).size(), 0u);
    DestroyWindow(hot);
}

}  // namespace
