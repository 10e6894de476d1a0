/*
 * Support for tests that drive real programs from outside: it starts them, finds their windows,
 * sends them input and messages, and reads back their text, INI files and pictures. Waiting is
 * built on pumpFor and waitUntil, which keep the test thread's own messages moving while a
 * condition is polled. Starting a program, writing or removing an INI file and making a scratch
 * folder first call requireScratchPrefix, which ends the process outside the scratch prefix. A
 * Process owns one program at a time and closes it, by force if need be, when it is stopped,
 * reused or destroyed.
 */
#include "harness.h"

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "suite.h"
#include "test_windows.h"
#include "win_guards.h"

namespace harness {

namespace {
constexpr char kScratchMarker[] = "kivsuite-scratch-prefix";
}

// Does not return when the marker file is missing: the whole test process ends with code 2. The
// file is looked for once, and the answer is kept for later calls.
void requireScratchPrefix() {
    static const bool scratch = fileExists(windowsDir() + "\\" + kScratchMarker);
    if (scratch) return;
    fprintf(stderr,
            "Refusing to run: this Wine prefix is not the scratch prefix of scripts/test.sh (no %s in %s).\n"
            "The tests delete INI files and folders; run them with: bash scripts/test.sh\n",
            kScratchMarker, windowsDir().c_str());
    // ExitProcess does not flush the C runtime's streams, so the message is pushed out first.
    fflush(stderr);
    ExitProcess(2);
}

// Gives the letter in upper case with a colon: "s" becomes "S:", and an unset or empty variable
// gives "Q:". The cast to unsigned char is needed because toupper is undefined for negative
// values.
std::string scratchDrive() {
    const char* env = getenv("SUITE_SCRATCH_DRIVE");
    const char letter = env && env[0] ? env[0] : 'q';
    return std::string(1, static_cast<char>(toupper(static_cast<unsigned char>(letter)))) + ":";
}

std::string selfPath() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A result equal to the buffer size means the path was cut off; an empty string is returned
    // instead of part of a path.
    return std::string(path, n < sizeof path ? n : 0);
}

std::string binDir() {
    // Tests live in build\tests\<group>; the programs in build\bin.
    if (const char* env = getenv("SUITE_BIN_DIR")) return env;
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir(path, n);
    // From build\tests\group\x.exe the passes try build\tests\group\bin, then build\tests\bin,
    // then build\bin.
    for (int up = 0; up < 3 && !dir.empty(); ++up) {
        dir = dir.substr(0, dir.find_last_of('\\'));
        std::string candidate = dir + "\\bin";
        if (GetFileAttributesA(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) return candidate;
    }
    return ".";
}

// Works depth first, since RemoveDirectoryA takes only an empty directory. A path that does not
// exist passes through without effect, and failures are not reported.
void removeTree(const std::string& path) {
    WIN32_FIND_DATAA fd;
    FindGuard find(FindFirstFileA((path + "\\*").c_str(), &fd));
    if (find.valid()) {
        do {
            std::string name = fd.cFileName;
            // Without this the recursion would enter the directory itself and its parent.
            if (name == "." || name == "..") continue;
            std::string full = path + "\\" + name;
            // A read-only file cannot be deleted, so the attribute is cleared first.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(find.get(), &fd));
    }
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(path.c_str());
}

// The folder is emptied on every call, so two tests that run at once must not use the same name.
std::string scratchDir(const std::string& name) {
    requireScratchPrefix();
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string root = std::string(temp) + "kivsuite-tests";
    CreateDirectoryA(root.c_str(), nullptr);
    std::string dir = root + "\\" + name;
    removeTree(dir);
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    HandleGuard f(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.valid()) return false;
    DWORD written = 0;
    // A write that stops short counts as failure too.
    return WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// Any failure gives an empty string, so a caller cannot tell a missing file from an empty one
// without fileExists.
std::string readFile(const std::string& path) {
    HandleGuard f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    // The size must fit the DWORD count of a single ReadFile, so files of 2 GB and more are
    // refused.
    if (!f.valid() || !GetFileSizeEx(f.get(), &size) || size.QuadPart > 0x7FFFFFFF) return {};
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!bytes.empty() && (!ReadFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
                           got != bytes.size()))
        return {};
    return bytes;
}

// True for a directory as well as a file.
bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Handles the thread's messages until the time is up, so windows the test owns go on answering
// meanwhile.
void pumpFor(int ms) {
    const DWORD end = GetTickCount() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // The signed difference stays right when the tick count wraps: with end at 5 and the clock
        // at 0xFFFFFFFB, 10 ms are left.
        const LONG left = static_cast<LONG>(end - GetTickCount());
        if (left <= 0) return;
        // Sleeps until a message arrives, but for 20 ms at most.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 20 ? left : 20, QS_ALLINPUT);
    }
}

// The condition is tested before the first wait and once more at the time limit, so a timeout of 0
// still tests it. It must therefore bear being called repeatedly.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    const DWORD end = GetTickCount() + timeoutMs;
    for (;;) {
        if (pred()) return true;
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return pred();
        pumpFor(20);
    }
}

// --- Processes and windows ------------------------------------------------------

namespace {
// A pid of 0 accepts windows of any process.
struct FindData {
    const char* windowClass;
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindByClass(HWND hwnd, LPARAM param) {
    auto* d = reinterpret_cast<FindData*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (d->pid && pid != d->pid) return TRUE;
    char cls[256];
    // Window class names do not depend on case, so neither does the comparison. Returning FALSE
    // ends the enumeration at the first match.
    if (GetClassNameA(hwnd, cls, sizeof cls) && lstrcmpiA(cls, d->windowClass) == 0) {
        d->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Returns TRUE throughout, so every top-level window of the process is asked to close. Posting
// does not wait for a program that hangs.
BOOL CALLBACK CloseByPid(HWND hwnd, LPARAM pidParam) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == static_cast<DWORD>(pidParam)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return TRUE;
}
}  // namespace

HWND findWindow(const char* windowClass, DWORD pid) {
    FindData d{windowClass, pid, nullptr};
    EnumWindows(FindByClass, reinterpret_cast<LPARAM>(&d));
    return d.found;
}

HWND waitForWindow(const char* windowClass, DWORD pid, int timeoutMs) {
    HWND found = nullptr;
    // The lambda stores each attempt in found, so after a timeout it holds the null of the last
    // one.
    waitUntil([&] { return (found = findWindow(windowClass, pid)) != nullptr; }, timeoutMs);
    return found;
}

HWND findDialog(DWORD pid, const char* caption) {
    // #32770 is the class Windows gives its dialog boxes. The search resumes behind each rejected
    // window, since another process may show the same caption.
    for (HWND w = FindWindowA("#32770", caption); w; w = FindWindowExA(nullptr, w, "#32770", caption)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        // FindWindow matches the caption without regard to case; the test means it exactly.
        if (owner == pid && IsWindowVisible(w) && windowText(w) == caption) return w;
    }
    return nullptr;
}

HWND waitDialog(DWORD pid, const char* caption, int timeoutMs) {
    HWND found = nullptr;
    waitUntil([&] { return (found = findDialog(pid, caption)) != nullptr; }, timeoutMs);
    return found;
}

// The index counts from 0 among direct children of that class, in Z order; null when there are
// fewer.
HWND child(HWND parent, const char* windowClass, int index) {
    HWND c = FindWindowExA(parent, nullptr, windowClass, nullptr);
    for (; c && index > 0; --index) c = FindWindowExA(parent, c, windowClass, nullptr);
    return c;
}

// WS_CAPTION is two bits, one of them WS_BORDER. Testing for nonzero would take a window with only
// a border for one with a caption.
bool hasCaption(HWND window) { return (GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }
bool isTopmost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Runs this same test executable again; runPeerIfAsked sees the switch there and runs the peer in
// place of the tests.
bool startPeer(Process& process, const std::string& types) { return process.startPath(selfPath(), "--peer " + types); }

bool runPeerIfAsked(int argc, char** argv, int* exitCode) {
    if (argc < 3 || strcmp(argv[1], "--peer") != 0) return false;
    *exitCode = runPeer(argv[2]);
    return true;
}

Process::~Process() { stop(); }

bool Process::start(const std::string& exe, const std::string& arguments) {
    return startPath(binDir() + "\\" + exe, arguments);
}

namespace {

// Every program a test starts, and whatever those start, ends with the test's own
// process: a test killed at its time limit must not leave a wib or a host behind
// for the next test to find.
HANDLE TestJob() {
    // Made on the first call and never closed here. Windows closes the handle when the test
    // process ends, however it ends, and that kills what is in the job. If the limit cannot be set
    // the result is null, and programs run without a job.
    static HANDLE job = [] {
        HANDLE h = CreateJobObjectA(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (h && !SetInformationJobObject(h, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(h);
            h = nullptr;
        }
        return h;
    }();
    return job;
}

}  // namespace

bool Process::startPath(const std::string& path, const std::string& arguments) {
    requireScratchPrefix();
    // Starting again through the same object first ends the program it held.
    stop();
    // Quoted, so that a path with spaces stays one argument.
    std::string commandLine = "\"" + path + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Wine answers ERROR_INTERNAL_ERROR when the new process ended while Wine was
    // still setting it up (about once a full run on a loaded machine); the program
    // itself never ran, so it is started again. Every other refusal stands.
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            break;
        const DWORD error = GetLastError();
        fprintf(stderr, "Could not start %s: error %lu\n", path.c_str(), error);
        // Three attempts at most, and only for this one error.
        if (error != ERROR_INTERNAL_ERROR || attempt == 3) return false;
    }
    if (HANDLE job = TestJob()) AssignProcessToJobObject(job, pi.hProcess);
    CloseHandle(pi.hThread);
    // The process handle now belongs to this object until stop() closes it.
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    // Gives a program with windows up to five seconds to finish starting. The result is ignored,
    // since a console program has no input queue to wait for.
    WaitForInputIdle(process_, 5000);
    return true;
}

HWND Process::waitWindow(const char* windowClass, int timeoutMs) const {
    return pid_ ? waitForWindow(windowClass, pid_, timeoutMs) : nullptr;
}

bool Process::waitExit(int timeoutMs, DWORD* exitCode) const {
    if (!process_) return false;
    bool ended = false;
    // Polls with a zero wait instead of blocking once, so the test's own windows still answer the
    // program while it shuts down.
    waitUntil([&] { return ended = WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs);
    // The exit code is written only if the program has ended; after a timeout the caller's
    // variable is unchanged.
    if (ended && exitCode) GetExitCodeProcess(process_, exitCode);
    return ended;
}

bool Process::running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// Asks politely first: WM_CLOSE to its windows, then graceMs to leave, then termination with code
// 99. The handle is closed afterwards, so a test that wants the exit code must call waitExit
// before this.
void Process::stop(int graceMs) {
    if (!process_) return;
    if (running()) {
        EnumWindows(CloseByPid, static_cast<LPARAM>(pid_));
        if (!waitExit(graceMs)) {
            TerminateProcess(process_, 99);
            WaitForSingleObject(process_, 5000);
        }
    }
    CloseHandle(process_);
    process_ = nullptr;
    pid_ = 0;
}

// --- Suite message ------------------------------------------------------------

int32_t sendSuite(HWND window, uint16_t code, LPARAM lParam) {
    if (g_suiteMessage == 0) SuiteRegister(nullptr);
    return SuiteSend(window, code, lParam);
}

// The window answers twice: through the return value, passed on in result, and by what it leaves
// in the shared block, returned as a string. If the block cannot be made, the string is empty and
// result is untouched.
std::string sendSuiteBlock(HWND window, uint16_t code, uint32_t size, const std::string& text, int32_t* result) {
    if (g_suiteMessage == 0) SuiteRegister(nullptr);
    SharedBlock block(size);
    if (!block) return {};
    block.setText(text.c_str());
    const int32_t answer = SuiteSend(window, code, block.token());
    if (result) *result = answer;
    // strnlen keeps the read inside the block even if no terminator is left in it.
    return std::string(block.data(), strnlen(block.data(), block.size()));
}

// --- INI files ----------------------------------------------------------------

std::string windowsDir() {
    char dir[MAX_PATH];
    UINT n = GetWindowsDirectoryA(dir, sizeof dir);
    return std::string(dir, n);
}

std::string iniPath(const std::string& file) { return windowsDir() + "\\" + file; }

// A missing key gives the fallback; a value longer than 1023 characters is cut.
std::string iniRead(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& fallback) {
    char value[1024];
    // Drop this process's cached copy: the program under test may have just written the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, iniPath(file).c_str());
    GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), value, sizeof value,
                             iniPath(file).c_str());
    return value;
}

void iniWrite(const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
    requireScratchPrefix();
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), iniPath(file).c_str());
    // The call with nulls flushes this process's cached copy to disk, where the program under test
    // can read it.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, iniPath(file).c_str());
}

void iniRemove(const std::string& file) {
    requireScratchPrefix();
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, iniPath(file).c_str());  // drop the cache
    DeleteFileA(iniPath(file).c_str());
}

// --- Input --------------------------------------------------------------------

namespace {
void sendMouse(int x, int y, DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // Absolute positions run over 65536 steps for the screen's width, and adding half the width
    // rounds to the nearest. On a screen 800 wide, x = 1 gives 82; plain division gives 81, which
    // scales back to 0.99 and falls short of the pixel.
    in.mi.dx = static_cast<LONG>((x * 65536LL + w / 2) / w);
    in.mi.dy = static_cast<LONG>((y * 65536LL + h / 2) / h);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    pumpFor(30);
}

// Button 1 is the right one, 2 the middle one, and any other number the left. upFlag must use the
// same numbering, or a button would stay pressed.
DWORD downFlag(int button) {
    return button == 1 ? MOUSEEVENTF_RIGHTDOWN : button == 2 ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_LEFTDOWN;
}
DWORD upFlag(int button) {
    return button == 1 ? MOUSEEVENTF_RIGHTUP : button == 2 ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_LEFTUP;
}

void sendKey(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // The navigation block shares scan codes with the keypad; the flag tells them apart.
    switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU: in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY; break;
    }
    SendInput(1, &in, sizeof in);
}
}  // namespace

void mouseMove(int x, int y) { sendMouse(x, y, 0); }
void mouseDown(int x, int y, int button) { sendMouse(x, y, downFlag(button)); }
void mouseUp(int x, int y, int button) { sendMouse(x, y, upFlag(button)); }

void mouseClick(int x, int y, int button) {
    mouseMove(x, y);
    mouseDown(x, y, button);
    mouseUp(x, y, button);
}

// The second press follows the first after two pumps of 30 ms, well inside the usual double-click
// time of 500 ms, and at the same point.
void mouseDoubleClick(int x, int y) {
    mouseMove(x, y);
    for (int i = 0; i < 2; ++i) {
        sendMouse(x, y, MOUSEEVENTF_LEFTDOWN);
        sendMouse(x, y, MOUSEEVENTF_LEFTUP);
    }
}

void mouseDrag(int fromX, int fromY, int toX, int toY, int steps) {
    mouseMove(fromX, fromY);
    mouseDown(fromX, fromY);
    // Windows see a drag as a row of moves, not one jump. From 0 to 10 in 4 steps the points are
    // 2, 5, 7 and 10; multiplying before dividing makes the last one exact.
    for (int i = 1; i <= steps; ++i) mouseMove(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    mouseUp(toX, toY);
}

// Leaves the key held; the test must call keyUp, or the key affects all later input.
void keyDown(WORD vk) {
    sendKey(vk, false);
    pumpFor(30);
}

void keyUp(WORD vk) {
    sendKey(vk, true);
    pumpFor(30);
}

// Modifiers go down in the order given and come up in reverse. Messages are pumped only at the
// end, after the whole chord has been sent.
void keyPress(WORD vk, std::initializer_list<WORD> modifiers) {
    for (WORD m : modifiers) sendKey(m, false);
    sendKey(vk, false);
    sendKey(vk, true);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) sendKey(*it, true);
    pumpFor(50);
}

void typeText(const std::string& text) {
    for (char c : text) {
        // The low byte is the key and bit 0x100 means Shift: 'A' gives 0x141, which is key 0x41
        // with Shift. A character the keyboard layout lacks gives -1 and is skipped.
        const SHORT code = VkKeyScanA(c);
        if (code == -1) continue;
        if (code & 0x100)
            keyPress(LOBYTE(code), {VK_SHIFT});
        else
            keyPress(LOBYTE(code));
    }
}

void bringToFront(HWND window) {
    // Wine honours SetForegroundWindow from a background process; a click is the fallback.
    SetForegroundWindow(window);
    BringWindowToTop(window);
    // Waits up to a second but reports nothing, so a test that depends on the focus has to check
    // it.
    waitUntil([&] { return GetForegroundWindow() == window; }, 1000);
}

// WM_GETTEXT is sent directly because GetWindowText does not fetch the text of a control in
// another process. A hung window costs two seconds at most and gives an empty string; longer text
// is cut to 511 characters.
std::string windowText(HWND window) {
    char text[512] = "";
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    return text;
}

RECT windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT clientRect(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

POINT clientToScreen(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

// --- Screenshots --------------------------------------------------------------

std::string screenshot(const std::string& name, HWND window) {
    RECT rc{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window) GetWindowRect(window, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0) return {};

    WindowDC screen(nullptr);
    MemoryDC mem(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A positive height stores the bottom row first, the usual order in a BMP file, so the bits
    // can be written as they are.
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> dib(CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib.get()) return {};
    {
        // The block ends the selection before dib is destroyed, which happens ahead of mem; a
        // bitmap still selected could not be deleted.
        SelectGuard select(mem, dib.get());
        BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    }
    // The copy may still be batched, and the bits are read directly below.
    GdiFlush();

    const char* dirEnv = getenv("SUITE_SHOT_DIR");
    std::string dir = dirEnv && *dirEnv ? dirEnv : ".";
    CreateDirectoryA(dir.c_str(), nullptr);
    std::string path = dir + "\\" + name + ".bmp";
    // Each row is padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    // At 24 bits there is no colour table, so the pixels start right behind the two headers, at 14
    // + 40 = 54.
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + imageSize;
    std::string bytes(reinterpret_cast<const char*>(&fh), sizeof fh);
    bytes.append(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
    bytes.append(static_cast<const char*>(bits), imageSize);
    return writeFile(path, bytes) ? path : std::string();
}

}  // namespace harness
