/*
 * Provides the clock, statistics, timed messages and process control for the benchmarks. Programs
 * are started from the folder of the running executable. A Program is followed by its process id:
 * its windows are searched by that id, and stopping asks them to close before the process is
 * terminated. RunAndRead works differently, collecting a program's output through a pipe until the
 * writing end closes.
 */
#include "bench_support.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>

// The counter's frequency is read once, on the first call. At 10,000,000 counts a second perMs is
// 10,000, so 25,000 counts are 2.5 ms. Only differences between two calls are meaningful as
// durations.
double NowMs() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / perMs;
}

// Sorts its own copy, so the caller's order is kept. An even number of values gives the mean of
// the middle two: 4, 1, 3, 2 gives 2.5. An empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// SendMessageA returns only when the window has handled the message, so the time covers the whole
// handling.
double TimeSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer) {
    const double start = NowMs();
    const LRESULT r = SendMessageA(window, message, wParam, lParam);
    const double took = NowMs() - start;
    if (answer) *answer = r;
    return took;
}

namespace {

// The result keeps its final backslash, so callers append a file name directly. A failed or
// cut-off path gives an empty string.
std::string BinFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path) return "";
    std::string s(path, n);
    return s.substr(0, s.find_last_of('\\') + 1);
}

struct WindowSearch {
    DWORD pid;
    const char* cls;
    HWND found;
};

// Stops at the first visible top-level window of the process; a null class accepts any class.
// Returning FALSE ends the enumeration, so the result is read from found and not from the answer
// of EnumWindows.
BOOL CALLBACK MatchWindow(HWND w, LPARAM param) {
    auto* s = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (pid == s->pid && (!s->cls || lstrcmpiA(cls, s->cls) == 0) && IsWindowVisible(w)) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

// Goes through all top-level windows, as a program may have several. Posting does not wait for the
// receiver, so a hung program cannot block the caller here.
BOOL CALLBACK CloseWindowOf(HWND w, LPARAM pid) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == static_cast<DWORD>(pid)) PostMessageA(w, WM_CLOSE, 0, 0);
    return TRUE;
}

}  // namespace

bool Program::start(const std::string& exe, const std::string& arguments) {
    stop();
    const std::string path = BinFolder() + exe;
    // The quotes keep a folder name with spaces together as the program's first argument.
    std::string line = "\"" + path + "\" " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("cannot start %s (error %lu)\n", path.c_str(), GetLastError());
        return false;
    }
    CloseHandle(pi.hThread);
    // While this handle is open the system cannot give the same id to another process, so searches
    // by pid_ cannot hit a stranger.
    process_.reset(pi.hProcess);
    pid_ = pi.dwProcessId;
    return true;
}

// Looks at least once, even with a timeout of 0, and then about every 5 ms.
HWND Program::waitWindow(const char* windowClass, int timeoutMs) const {
    const double end = NowMs() + timeoutMs;
    do {
        WindowSearch s{pid_, windowClass, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        Sleep(5);
    } while (NowMs() < end);
    return nullptr;
}

bool Program::waitIdle(int timeoutMs) const {
    return process_.valid() && WaitForInputIdle(process_.get(), static_cast<DWORD>(timeoutMs)) == 0;
}

void Program::stop() {
    if (!process_.valid()) return;
    EnumWindows(CloseWindowOf, static_cast<LPARAM>(pid_));
    // TerminateProcess only starts the ending, hence the second wait; it returns at once if the
    // process has already gone.
    if (WaitForSingleObject(process_.get(), 5000) != WAIT_OBJECT_0) TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 5000);
    process_.reset();
    pid_ = 0;
}

uint64_t OwnPrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return counters.PagefileUsage;
}

std::string RunAndRead(const std::string& exe, const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "";
    HandleGuard reader(readEnd), writer(writeEnd);
    // The security attributes made both ends inheritable. The reading end is taken back so that
    // only the writing end passes to the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    const std::string path = BinFolder() + exe;
    std::string line = "\"" + path + "\" " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return "";
    CloseHandle(pi.hThread);
    HandleGuard process(pi.hProcess);
    // While a writing end stays open in this process, ReadFile would keep waiting after the child
    // has finished instead of reporting the end.
    writer.reset();  // the child holds the only writing end now
    std::string out;
    char buffer[512];
    DWORD n = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
    WaitForSingleObject(process.get(), 10000);
    return out;
}

HWND ChildOf(HWND parent, const char* windowClass) { return FindWindowExA(parent, nullptr, windowClass, nullptr); }

// The timeout keeps a hung window from blocking the benchmark; the buffer starts empty, so no
// answer gives an empty text. Longer texts are cut to 511 characters.
std::string WindowText(HWND window) {
    char text[512] = "";
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    return text;
}

// Handles all waiting messages before each short sleep, so this thread's windows keep working
// during the wait.
void PumpFor(int ms) {
    const double end = NowMs() + ms;
    MSG msg;
    while (NowMs() < end) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(1);
    }
}

std::string RatioText(const std::vector<double>& ratios) {
    if (ratios.empty()) return "no pairs";
    char text[96];
    std::snprintf(text, sizeof text, "median %.2f (min %.2f, max %.2f, %zu pairs)", Median(ratios),
                  *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                  ratios.size());
    return text;
}
