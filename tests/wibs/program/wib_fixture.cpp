/*
 * Drives a running wib the way a user would, with synthetic mouse and key input, and reads its
 * state back through suite messages and window text. A test starts the process, opens the icon
 * form, then measures the list rows; the resulting ListRows turns entry numbers into screen points
 * for clicks and drags. Input goes to whatever is in front or under the pointer, so window order
 * and short pauses matter. ListFolderTest runs these steps in order over a folder of its own.
 */
#include "wib_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "suite.h"
#include "suite_facts.h"

namespace wibtest {

std::string upper(std::string s) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // above 127 become where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
    return s;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return s;
}

HWND startWib(harness::Process& process, const std::string& args) {
    if (!process.start("wibs.exe", args)) return nullptr;
    HWND w = process.waitWindow(kWibsClass);
    if (w) harness::waitUntil([&] { return IsWindowVisible(w) != FALSE; });
    return w;
}

void openWib(HWND wib) {
    const RECT r = harness::windowRect(wib);
    harness::bringToFront(wib);
    harness::mouseClick(r.left + 18, r.top + 12, 1);
    // A failed ASSERT leaves only this function, so openOn carries on and reports through
    // rows_.found().
    ASSERT_TRUE(harness::waitUntil([&] { return harness::sendSuite(wib, UMC_IS_ICONIC) == 0; }));
    ASSERT_TRUE(harness::waitUntil([&] { return status(wib).find(" dirs \x95 ") != std::string::npos; }))
        << status(wib);
}

std::string status(HWND wib) { return harness::windowText(harness::child(wib, "InfoBar")); }

HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless cbSize is set first.
    info.cbSize = sizeof info;
    // GetFocus answers for this thread only; the focus of another thread is asked of that thread.
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool keysReach(HWND wib) {
    harness::bringToFront(wib);
    // Synthetic keys go to the foreground window, so the wib must be in front as well as focused,
    // and stay so for a moment: the window manager's answer to an earlier activation can still
    // move the foreground away just after it came.
    auto reached = [wib] { return GetForegroundWindow() == wib && focusOf(wib) == wib; };
    if (!reached()) return false;
    harness::pumpFor(150);
    return reached();
}

HeldKeys::HeldKeys(std::vector<WORD> keys) : keys_(std::move(keys)) { send(0); }
HeldKeys::~HeldKeys() { send(KEYEVENTF_KEYUP); }

void HeldKeys::send(DWORD flags) {
    for (WORD k : keys_) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = k;
        in.ki.dwFlags = flags;
        SendInput(1, &in, sizeof in);
    }
    harness::pumpFor(30);
}

void buttonHere(int button, bool down) {
    // The button number indexes these tables directly, so it must be 0, 1 or 2.
    const DWORD downFlags[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN};
    const DWORD upFlags[] = {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP};
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? downFlags[button] : upFlags[button];
    SendInput(1, &in, sizeof in);
    harness::pumpFor(30);
}

void clickHere(int button) {
    buttonHere(button, true);
    buttonHere(button, false);
}

std::string scratchOnDrive(const std::string& name) {
    const std::string dir = harness::scratchDrive() + "\\" + name;
    // Clears what an earlier run left, since CreateDirectoryA does not empty an existing folder.
    harness::removeTree(dir);
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

POINT ListRows::cell(int index) const { return harness::clientToScreen(list, 30, top + index * height + height / 2); }

ListRows findListRows(HWND wib) {
    ListRows rows;
    rows.list = harness::child(wib, "FileList");
    int first = -1, second = -1;
    // Walks down pixel by pixel to the first y that hits entry 1 and the first that hits entry 2.
    // Their distance is the row height, and one height above entry 1 is the top of entry 0. Hits
    // at 20 and 38 give height 18 and top 2, so cell(2) aims at 2 + 36 + 9 = 47. If either is not
    // found, height stays 0 and found() is false.
    for (int y = 0; y < 120 && second == -1; ++y) {
        harness::sendSuite(wib, UMC_HILITE_AT, SuitePackPoint(harness::clientToScreen(rows.list, 30, y)));
        const int index = harness::sendSuite(wib, UMC_GET_HILITE);
        if (index == 1 && first == -1) first = y;
        if (index == 2) second = y;
    }
    harness::sendSuite(wib, UMC_CLEAR_HILITE);
    if (first > 0 && second > first) {
        rows.height = second - first;
        rows.top = first - rows.height;
    }
    return rows;
}

void selectEntries(const ListRows& rows, const std::vector<int>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const POINT p = rows.cell(entries[i]);
        harness::mouseMove(p.x, p.y);
        std::optional<HeldKeys> ctrl;
        // Ctrl goes down after the move, which would drop it, and is released when the optional
        // dies at the end of the pass, after the click.
        if (i > 0) ctrl.emplace(std::vector<WORD>{VK_CONTROL});
        clickHere(0);
        harness::pumpFor(60);
    }
}

void dragTo(POINT from, POINT to, int button, bool ctrl, const std::function<void()>& over) {
    harness::pumpFor(550);  // the press is no second click of the selecting one
    harness::mouseMove(from.x, from.y);
    buttonHere(button, true);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: over 100
        // pixels, step 1 moves 8 and step 12 moves 100.
        harness::mouseMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        harness::pumpFor(15);
    }
    harness::pumpFor(100);
    if (over) over();
    // Synthetic moves drop the modifiers held, so Ctrl comes down only for the release.
    std::optional<HeldKeys> held;
    if (ctrl) held.emplace(std::vector<WORD>{VK_CONTROL});
    buttonHere(button, false);
}

void pressButton(HWND dlg, int id) {
    const RECT r = harness::windowRect(GetDlgItem(dlg, id));
    // The click goes to whatever window lies at that point, so the control must be uncovered.
    harness::mouseClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void ListFolderTest::SetUp() {
    harness::iniRemove(kSuiteIni);
    ASSERT_TRUE(host_.start("kiv.exe"));
    ASSERT_TRUE(host_.waitWindow("kiv"));
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together keep the folders of different tests apart.
    dir_ = harness::scratchDir(std::string(test->test_suite_name()) + "_" + test->name());
    CreateDirectoryA(path("d1").c_str(), nullptr);
    CreateDirectoryA(path("d2").c_str(), nullptr);
}

void ListFolderTest::TearDown() {
    wib_.stop();
    host_.stop();
}

bool ListFolderTest::openOn(const std::string& args) {
    // The folder must already hold its files, and d1 and d2 from SetUp, because findListRows
    // measures the listing opened here.
    w_ = startWib(wib_, "-x 100 -y 50 " + args + (args.empty() ? "" : " ") + dir_);
    if (!w_) return false;
    openWib(w_);
    rows_ = findListRows(w_);
    harness::bringToFront(w_);
    return rows_.found();
}

void ListFolderTest::put(const std::string& name, const std::string& bytes) const {
    harness::writeFile(path(name), bytes);
}

void ListFolderTest::file(const std::string& name, size_t size) {
    harness::writeFile(path(name), std::string(size, 'x'));
}

bool ListFolderTest::waitStatus(const std::string& expected) const {
    // The whole line must match, not just a part of it; false means it never did within the limit.
    return harness::waitUntil([&] { return status() == expected; }, 3000);
}

}  // namespace wibtest
