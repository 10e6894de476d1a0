// A harmless program for the launcher to start: it appends one line to
// "<its own path>.log" and ends. The line is its working directory, its show
// command and its arguments, separated by "|".
// The shell's header needs the types of <windows.h> first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

namespace {

std::string Ansi(const wchar_t* text) {
    char out[4096] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    char self[MAX_PATH], cwd[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    GetCurrentDirectoryA(sizeof cwd, cwd);
    std::string line = std::string(cwd) + "|" + std::to_string(show);
    int count = 0;
    if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) {
            line += "|";
            line += Ansi(argv[i]);
        }
        LocalFree(argv);
    }
    line += "\r\n";
    const std::string log = std::string(self) + ".log";
    HANDLE f = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(f, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(f);
    return 0;
}
