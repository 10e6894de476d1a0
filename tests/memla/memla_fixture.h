// The notes pad under test: starting and ending it, its notes and their
// files in the Windows directory, its settings, and small window helpers.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "memla_ids.h"
#include "note_format.h"
#include "pad_geometry.h"
#include "suite.h"
#include "win_guards.h"

namespace memla_fixture {

// Lets a gtest case drive a separate program, memla.exe, from outside: notes are planted and read
// back as files, while its windows are found, read and clicked through Win32 calls and the
// harness. Tests derive from MemlaProgram, which clears note files and settings both before and
// after each test. A test writes the notes it wants loaded, then calls start() before using
// anything that needs pad_ or the process id. Both ways of ending the program, exitPad and kill,
// reset pad_, so start() must come again before further commands.
inline constexpr char kIni[] = "kiv.ini";
inline constexpr char kSection[] = "Memla";
inline constexpr UINT kSetNoteSize = WM_USER + 100;

inline ScreenSize Screen() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
inline int Caption() { return GetSystemMetrics(SM_CYCAPTION); }

inline std::string NotesDir() { return harness::windowsDir() + "\\"; }
inline std::string NotePath(const std::string& name) { return NotesDir() + name; }

inline std::string ReadAll(const std::string& path) {
    // Full sharing lets a file be read while another process holds it open. One that cannot be
    // opened gives "<missing>", which differs from the empty string of an empty file.
    HandleGuard f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.valid()) return "<missing>";
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(f.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

inline FILETIME WriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

inline std::vector<std::string> Matching(const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    FindGuard find(FindFirstFileA((NotesDir() + pattern).c_str(), &found));
    if (!find.valid()) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(find.get(), &found));
    // The order FindNextFile gives depends on the file system, so sorting makes results
    // comparable. The names carry no directory; NotePath adds it.
    std::sort(names.begin(), names.end());
    return names;
}

inline void RemoveNoteFiles() {
    for (const char* pattern : {"*.mla", "mla*.tmp"})
        for (const std::string& name : Matching(pattern)) {
            // DeleteFile refuses a read-only file, so the attributes are reset first. Matching has
            // finished its search by now, so deleting does not disturb it.
            SetFileAttributesA(NotePath(name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(NotePath(name).c_str());
        }
}

inline void ClearSettings() {
    const std::string path = harness::iniPath(kIni);
    // A null key deletes the whole section; the call after it, with no section either, asks
    // Windows to flush its cached copy of the file.
    WritePrivateProfileStringA(kSection, nullptr, nullptr, path.c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

inline std::string Setting(const char* key) { return harness::iniRead(kIni, kSection, key, "<none>"); }

// A note file as the pad writes it.
inline void WriteNote(const std::string& name, const NoteContent& note) {
    // A failed ASSERT returns from this helper only: the test is marked as failed but runs on.
    ASSERT_TRUE(harness::writeFile(NotePath(name), FormatNote(note)));
}

inline NoteContent NoteAt(int x, int y, const std::string& title, const std::string& text = "text\r\n") {
    NoteContent n;
    n.placeRead = true;
    n.x = x;
    n.y = y;
    n.title = title;
    n.text = text;
    return n;
}

inline NoteContent ParsedFile(const std::string& name) {
    NoteContent n;
    // EXPECT, because ASSERT cannot be used in a function that returns a value. A missing file
    // reaches the parser as the text "<missing>".
    EXPECT_TRUE(ParseNote(ReadAll(NotePath(name)), &n)) << name;
    return n;
}

inline HWND EditOf(HWND note) { return harness::child(note, "Edit"); }

// The whole text of a window of another process.
inline std::string TextOf(HWND window) {
    DWORD_PTR length = 0;
    // Messages are used because GetWindowText does not fetch a control's text from another
    // process. If no answer comes in two seconds, length stays 0 and the result is empty.
    SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    // WM_GETTEXT counts the terminator in the buffer size but not in its result: 4 characters need
    // 5 bytes, and the resize to got drops the extra one.
    std::string text(length + 1, '\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &got);
    text.resize(got);
    return text;
}

inline void SetText(HWND window, const std::string& text) {
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline int LineCount(HWND note) { return static_cast<int>(SendMessageA(EditOf(note), EM_GETLINECOUNT, 0, 0)); }

inline POINT TopLeft(HWND w) {
    const RECT r = harness::windowRect(w);
    return {r.left, r.top};
}
inline SIZE Extent(HWND w) {
    const RECT r = harness::windowRect(w);
    return {r.right - r.left, r.bottom - r.top};
}

// Whether a rectangle of the screen shows any pixel of this colour.
inline bool ScreenShows(const RECT& area, COLORREF colour) {
    // The DC of no window covers the screen, so the rectangle is in screen coordinates and
    // whatever lies on top is what gets read.
    WindowDC screen(nullptr);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (GetPixel(screen, x, y) == colour) return true;
    return false;
}

// Whether a note's caption shows the alarm mark (its red bells) where the note draws it.
inline bool MarkShows(HWND note) {
    const CaptionMetrics m{GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXFIXEDFRAME),
                           GetSystemMetrics(SM_CYFIXEDFRAME), GetSystemMetrics(SM_CXSIZE)};
    const RECT r = harness::windowRect(note);
    const Point p = AlarmMarkPlace(r.right - r.left, m);
    // The place is an offset from the note's corner: for a note at (700, 600), an offset of (20,
    // 5) starts the search at (720, 605). The note must be uncovered there.
    return ScreenShows({r.left + p.x, r.top + p.y, r.left + p.x + kAlarmMarkSize, r.top + p.y + kAlarmMarkSize},
                       RGB(255, 0, 0));
}

// The top-level windows of a process with this class, shown or not.
inline std::vector<HWND> TopLevelOf(DWORD pid, const char* windowClass) {
    struct Find {
        DWORD pid;
        const char* cls;
        std::vector<HWND> found;
    } find{pid, windowClass, {}};
    // The callback captures nothing, so the filter and the results travel through the LPARAM as
    // one Find.
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<Find*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            char cls[32] = "";
            GetClassNameA(w, cls, sizeof cls);
            if (owner == f->pid && strcmp(cls, f->cls) == 0) f->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// A click in the middle of a control; a check box or radio button is
// clicked on its box.
inline void Click(HWND control) {
    const RECT r = harness::windowRect(control);
    harness::mouseClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
inline void ClickBox(HWND control) {
    const RECT r = harness::windowRect(control);
    // For a control from x = 100 to 220 this clicks at 106, where the middle would be 160, on the
    // label or beyond it.
    harness::mouseClick(r.left + 6, (r.top + r.bottom) / 2);
}

class MemlaProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The program is stopped before the cleanup, so that it cannot write notes or settings
        // again afterwards.
        process_.stop();
        RemoveNoteFiles();
        ClearSettings();
        // Most tests want New to make a note without its options dialog.
        harness::iniWrite(kIni, kSection, "preset", "0");
    }
    void TearDown() override {
        process_.stop();
        RemoveNoteFiles();
        ClearSettings();
    }

    HWND start() {
        // Null means that the process did not start or its window was not found, hence the tests'
        // ASSERT_TRUE(start()).
        if (!process_.start("memla.exe")) return nullptr;
        pad_ = process_.waitWindow("memlapad");
        if (pad_) harness::waitUntil([&] { return IsWindowVisible(pad_) != FALSE; });
        return pad_;
    }
    // Ends the program as Exit does; its notes and settings are then on disk.
    void exitPad() {
        PostMessageA(pad_, WM_COMMAND, IDM_EXIT, 0);
        // Starts nonzero, so a code that is never filled in also fails the check for 0.
        DWORD code = 1;
        EXPECT_TRUE(process_.waitExit(10000, &code));
        EXPECT_EQ(code, 0u);
        process_.stop();
        pad_ = nullptr;
    }
    void kill() {
        // SYNCHRONIZE is needed for the wait below: TerminateProcess only begins the ending, and
        // the program gets no chance to save.
        HandleGuard p(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process_.pid()));
        ASSERT_TRUE(p.valid());
        TerminateProcess(p.get(), 9);
        WaitForSingleObject(p.get(), 5000);
        process_.stop();
        pad_ = nullptr;
    }

    std::vector<HWND> notes() const { return TopLevelOf(process_.pid(), "memla"); }
    HWND noteTitled(const std::string& title) const {
        for (HWND n : notes())
            if (harness::windowText(n) == title) return n;
        return nullptr;
    }
    // New, from the pad's menu; returns the note it made.
    HWND newNote() {
        // The new note is recognised as a visible window absent from this list, so the list must
        // be taken before the command is posted.
        const std::vector<HWND> before = notes();
        PostMessageA(pad_, WM_COMMAND, IDM_NEW, 0);
        HWND made = nullptr;
        harness::waitUntil([&] {
            for (HWND n : notes())
                if (std::find(before.begin(), before.end(), n) == before.end() && IsWindowVisible(n)) made = n;
            return made != nullptr;
        });
        return made;
    }
    // Sent, not posted: it returns once the pad has handled the command, so tests can read a note
    // file right after IDM_SAVE.
    void command(UINT id) { SendMessageA(pad_, WM_COMMAND, id, 0); }
    // Puts the keyboard focus into a note's text as a click would.
    static void clickIntoText(HWND note) {
        // The click goes to a screen position, so the note has to be in front to receive it.
        harness::bringToFront(note);
        const POINT p = harness::clientToScreen(EditOf(note), 20, 10);
        harness::mouseClick(p.x, p.y);
    }

    harness::Process process_;
    HWND pad_ = nullptr;
};

}  // namespace memla_fixture
