// Support for integration tests: start the programs under test, find their
// windows, talk the suite message to them, read their INI files, drive the
// mouse and keyboard, and take screenshots.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace harness {

// The folder that holds the programs under test (build/bin).
std::string binDir();
// Tests write and delete INI files and folders of the active Wine prefix, so
// they run only in the scratch prefix that scripts/test.sh makes (it leaves a
// marker file in the Windows directory). Outside it this prints why and ends
// the test process with 2; every routine below that writes calls it.
void requireScratchPrefix();
// The drive letter test.sh maps to a scratch folder ($SUITE_SCRATCH_DRIVE), as "Q:".
std::string scratchDrive();
// This test executable's own path.
std::string selfPath();
// A fresh, empty scratch folder for one test (removed and recreated).
std::string scratchDir(const std::string& name);
// Writes a file with the given bytes; true on success.
bool writeFile(const std::string& path, const std::string& bytes);
// A file's whole content; empty when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// Removes a folder and everything under it.
void removeTree(const std::string& path);

// Pumps this thread's messages until pred() holds or the time runs out.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);
// Pumps this thread's messages for a while.
void pumpFor(int ms);

// A program under test. The destructor stops it if it still runs.
class Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts bin\<exe> with the arguments; false if it could not be started.
    bool start(const std::string& exe, const std::string& arguments = "");
    // Starts a program by full path.
    bool startPath(const std::string& path, const std::string& arguments = "");
    // The first top-level window of the process with this class, waited for.
    HWND waitWindow(const char* windowClass, int timeoutMs = 10000) const;
    // Waits for the process to end; fills its exit code.
    bool waitExit(int timeoutMs, DWORD* exitCode = nullptr) const;
    bool running() const;
    // Asks its windows to close, then ends it if it will not.
    void stop(int graceMs = 5000);
    DWORD pid() const { return pid_; }

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

// A top-level window of a process (any process when pid is 0) with this class.
HWND findWindow(const char* windowClass, DWORD pid = 0);
HWND waitForWindow(const char* windowClass, DWORD pid = 0, int timeoutMs = 10000);
// A shown top-level dialog ("#32770") of a process with exactly this caption.
HWND findDialog(DWORD pid, const char* caption);
HWND waitDialog(DWORD pid, const char* caption, int timeoutMs = 5000);
// The index-th direct child of a window with this class (0: the first).
HWND child(HWND parent, const char* windowClass, int index = 0);
bool hasCaption(HWND window);  // both bits of WS_CAPTION
bool isTopmost(HWND window);

// The test executable started again as a peer process: "--peer <types>".
// A test's own main calls runPeerIfAsked first and returns its answer when it gives one.
bool startPeer(Process& process, const std::string& types);
bool runPeerIfAsked(int argc, char** argv, int* exitCode);

// The suite message. sendSuite answers 32 bits, sign-extended.
int32_t sendSuite(HWND window, uint16_t code, LPARAM lParam = 0);
// Sends a code with a fresh shared block of `size` bytes holding `text`, and
// returns what the block holds afterwards. *result gets the answer.
std::string sendSuiteBlock(HWND window, uint16_t code, uint32_t size, const std::string& text = "",
                           int32_t* result = nullptr);

// INI files in the Windows directory.
std::string windowsDir();
std::string iniPath(const std::string& file);
std::string iniRead(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& fallback = "");
void iniWrite(const std::string& file, const std::string& section, const std::string& key, const std::string& value);
void iniRemove(const std::string& file);

// Synthetic input at screen coordinates.
void mouseMove(int x, int y);
void mouseDown(int x, int y, int button = 0);  // 0 left, 1 right, 2 middle
void mouseUp(int x, int y, int button = 0);
void mouseClick(int x, int y, int button = 0);
void mouseDoubleClick(int x, int y);
void mouseDrag(int fromX, int fromY, int toX, int toY, int steps = 8);
// Presses and releases a key with optional modifiers held (VK_SHIFT, VK_CONTROL, VK_MENU).
void keyPress(WORD vk, std::initializer_list<WORD> modifiers = {});
// One key going down (again, while held: an auto-repeat) or up.
void keyDown(WORD vk);
void keyUp(WORD vk);
void typeText(const std::string& text);
// Brings a window to the front so that synthetic input reaches it.
void bringToFront(HWND window);

// A window's text (asked with WM_GETTEXT, so edit controls of other processes answer too),
// its rectangle on the screen, and its client rectangle.
std::string windowText(HWND window);
RECT windowRect(HWND window);
RECT clientRect(HWND window);

// Screen centre of a window's client rectangle, or of an offset inside it.
POINT clientToScreen(HWND window, int x, int y);

// Saves the screen (or one window's rectangle) as a BMP in the screenshot
// folder ($SUITE_SHOT_DIR or the current folder); returns its path.
std::string screenshot(const std::string& name, HWND window = nullptr);

}  // namespace harness
