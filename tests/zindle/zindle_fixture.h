// What the launcher's tests share: the host stand-in running, the probe
// program the buttons launch, and ways to find buttons, read what the
// launcher stored and answer its message boxes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "kiv_ids.h"
#include "suite.h"
#include "suite_facts.h"

namespace zindle_test {

inline constexpr char kButtonClass[] = "zindlebutton";
inline constexpr char kDesktop[] = "test.dsk";

inline std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

inline std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

inline std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

struct EnumData {
    DWORD pid;
    std::vector<HWND> found;
};
inline BOOL CALLBACK collectButtons(HWND hwnd, LPARAM param) {
    auto* d = reinterpret_cast<EnumData*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64];
    if (pid == d->pid && GetClassNameA(hwnd, cls, sizeof cls) && strcmp(cls, kButtonClass) == 0 &&
        IsWindowVisible(hwnd))
        d->found.push_back(hwnd);
    return TRUE;
}

// Holds or lets go of one key.
inline void key(WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
    harness::pumpFor(30);
}

inline COLORREF screenPixel(int x, int y) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return c;
}

// The colour at a screen point of a window once the window has nothing left to
// paint and shows `expected` there, or what the point shows when the time runs
// out: a button just shown or brought to the front is drawn a moment later, by
// the launcher's own thread.
inline COLORREF drawnPixel(HWND window, int x, int y, COLORREF expected) {
    COLORREF seen = screenPixel(x, y);
    harness::waitUntil([&] { return !GetUpdateRect(window, nullptr, FALSE) && (seen = screenPixel(x, y)) == expected; });
    return seen;
}

inline int pixelsOf(const RECT& r, COLORREF colour) {
    HDC dc = GetDC(nullptr);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(dc, x, y) == colour) ++n;
    ReleaseDC(nullptr, dc);
    return n;
}

// The lines a probe program wrote, one a start: working directory, show
// command and arguments, separated by "|".
inline std::vector<std::string> probeLaunches(const std::string& probe) {
    std::vector<std::string> lines;
    HANDLE f = CreateFileA((probe + ".log").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return lines;
    char buffer[8192];
    DWORD n = 0;
    ReadFile(f, buffer, sizeof buffer, &n, nullptr);
    CloseHandle(f);
    for (const std::string& line : split(std::string(buffer, n), '\n'))
        if (!line.empty()) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

// A real click in the middle of a window (a dialog's control, say).
inline void clickOn(HWND w, int button = 0) {
    const RECT r = harness::windowRect(w);
    harness::mouseClick((r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
}

inline void setText(HWND dlg, int id, const std::string& text) {
    SendMessageA(GetDlgItem(dlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline bool checked(HWND dlg, int id) { return SendMessageA(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The host runs for every test; the launcher refuses to start without it.
class Zindle : public testing::Test {
protected:
    void SetUp() override {
        SuiteRegister(nullptr);
        harness::iniRemove("zindle.ini");
        harness::iniRemove("kiv.ini");
        harness::iniWrite("kiv.ini", "kiv", "desktopfile", kDesktop);
        dir_ = harness::scratchDir("zindle");
        probe_ = lower(dir_ + "\\probe.exe");
        ASSERT_TRUE(CopyFileA((folderOf(harness::selfPath()) + "\\zindle_probe.exe").c_str(), probe_.c_str(), FALSE));
        ASSERT_TRUE(kiv_.start("kiv.exe"));
        host_ = kiv_.waitWindow("kiv");
        ASSERT_TRUE(host_);
    }
    void TearDown() override {
        zindle_.stop();
        kiv_.stop();
        harness::iniRemove("zindle.ini");
        harness::iniRemove("kiv.ini");
    }

    // Starts the first launcher and waits for its buttons.
    HWND start(const std::string& args, size_t buttonCount = 1) {
        if (!zindle_.start("zindle.exe", args)) return nullptr;
        HWND main = zindle_.waitWindow("Zindle");
        if (main) waitButtons(buttonCount);
        return main;
    }
    // A later start: it hands its command line over and ends with 1.
    void startAgain(const std::string& args) {
        harness::Process later;
        ASSERT_TRUE(later.start("zindle.exe", args));
        DWORD code = 0;
        ASSERT_TRUE(later.waitExit(10000, &code));
        EXPECT_EQ(code, 1u);
    }
    std::vector<HWND> buttons() const {
        EnumData d{zindle_.pid(), {}};
        EnumWindows(collectButtons, reinterpret_cast<LPARAM>(&d));
        return d.found;
    }
    bool waitButtons(size_t n) {
        return harness::waitUntil([&] { return buttons().size() == n; }, 10000);
    }
    HWND buttonAt(int x, int y) const {
        for (HWND b : buttons()) {
            const RECT r = harness::windowRect(b);
            if (r.left == x && r.top == y) return b;
        }
        return nullptr;
    }
    HWND mainWindow() const { return harness::findWindow("Zindle", zindle_.pid()); }

    // Asks the launcher to store its buttons as the host does; returns the program it names.
    std::string describe(uint16_t programCap = kHostProgramCap) {
        RestartRecordBlock record(programCap, kHostArgumentsCap, kHostThirdCap);
        EXPECT_EQ(harness::sendSuite(mainWindow(), UMC_DESCRIBE, record.token()), 0);
        return record.program();
    }
    std::string stored(const char* key, const char* section = kDesktop) {
        return harness::iniRead("zindle.ini", section, key, "<none>");
    }
    std::vector<std::string> storedFields(int index, const char* section = kDesktop) {
        return split(stored(("zindle" + std::to_string(index)).c_str(), section), ',');
    }
    // The message box a launcher shows, its text, and OK pressed on it.
    std::string takeBox(const char* caption) {
        HWND box = harness::waitDialog(zindle_.pid(), caption, 10000);
        if (!box) return "<no box>";
        const std::string text = harness::windowText(GetDlgItem(box, 0xFFFF));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        harness::waitUntil([&] { return !IsWindow(box); });
        return text;
    }
    std::vector<std::string> probeLog(const std::string& program = "") const {
        return probeLaunches(program.empty() ? probe_ : program);
    }
    bool waitLaunches(size_t n, const std::string& program = "") {
        return harness::waitUntil([&] { return probeLog(program).size() >= n; }, 10000);
    }
    // The fields of the last launch of a probe: working directory, show command, arguments.
    std::vector<std::string> lastLaunch(const std::string& program = "") const {
        const std::vector<std::string> lines = probeLog(program);
        return lines.empty() ? std::vector<std::string>{} : split(lines.back(), '|');
    }
    // Opens a button's options dialog with the right mouse button.
    HWND openOptions(HWND button) {
        harness::bringToFront(button);
        const POINT at = middleOf(button);
        harness::mouseClick(at.x, at.y, 1);
        return harness::waitDialog(zindle_.pid(), "Zindle options", 10000);
    }
    // Presses a dialog's push button with the mouse and waits for the dialog to go.
    bool pressAndWaitGone(HWND dlg, int id) {
        clickOn(GetDlgItem(dlg, id));
        return harness::waitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); });
    }
    POINT middleOf(HWND w) const {
        const RECT r = harness::windowRect(w);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    std::string dir_, probe_;
    harness::Process kiv_, zindle_;
    HWND host_ = nullptr;
};

}  // namespace zindle_test
