/*
 * Carries a start's command line to a launcher that is already up, or turns it into a button.
 * ForwardToRunningLauncher packs the words into one WM_COPYDATA block, and ReceiveForwarded checks
 * and unpacks such a block. TakeCommandLine narrows the words to ANSI, parses them, looks the
 * program up and completes the pending button.
 */
#include "arguments.h"

#include <shellapi.h>

#include "command_line.h"
#include "forward_args.h"
#include "launch.h"
#include "launch_rules.h"
#include "win_guards.h"
#include "zindle_program.h"

namespace {

// One argument in the ANSI code page; false when a character has no exact form there.
bool ToAnsi(const std::wstring& wide, std::string* out) {
    out->clear();
    if (wide.empty()) return true;
    const int n = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    // With no buffer this only measures. WC_NO_BEST_FIT_CHARS makes a character without an exact
    // form set `lossy` instead of passing as a lookalike.
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), n, nullptr, 0, nullptr, &lossy);
    if (bytes <= 0 || lossy) return false;
    out->resize(static_cast<size_t>(bytes));
    return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), n, out->data(), bytes, nullptr, &lossy) ==
               bytes &&
           !lossy;
}

std::string CurrentDirectory() {
    char dir[MAX_PATH];
    // On success n leaves out the terminator; when the buffer is too small it is the size needed.
    // A path of 259 characters gives 259 and fits, one of 260 gives 261 and yields an empty
    // string.
    const DWORD n = GetCurrentDirectoryA(sizeof dir, dir);
    // A directory that does not fit is not used at all, rather than cut.
    return n > 0 && n < sizeof dir ? std::string(dir, n) : std::string();
}

// The running launcher's main window, given a moment to appear when it is just starting.
HWND RunningLauncher() {
    // Fifty tries 100 ms apart block the caller for about five seconds before null comes back.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (HWND main = FindWindowA(kZindleClass, kZindleTitle)) return main;
        Sleep(100);
    }
    return nullptr;
}

}  // namespace

std::vector<std::wstring> ThisStartArguments() {
    std::vector<std::wstring> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return args;
    for (int i = 0; i < count; ++i) args.emplace_back(argv[i]);
    // The array and its strings are one allocation, so this single call frees both, after the
    // copies are made.
    LocalFree(argv);
    return args;
}

bool ForwardToRunningLauncher(const std::vector<std::wstring>& args) {
    HWND main = RunningLauncher();
    if (!main) return false;
    const std::wstring block = PackArguments(args);
    if (block.size() > kForwardMaxUnits) return false;
    COPYDATASTRUCT data{};
    data.dwData = kForwardTag;
    data.cbData = static_cast<DWORD>(block.size() * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(block.data());
    DWORD_PTR taken = 0;
    // True needs both a reply within ten seconds and a nonzero result from the window.
    return SendMessageTimeoutW(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 10000,
                               &taken) &&
           taken;
}

bool ReceiveForwarded(const COPYDATASTRUCT& data, std::vector<std::wstring>* args) {
    if (data.dwData != kForwardTag || data.cbData % sizeof(wchar_t) != 0 || !data.lpData) return false;
    return UnpackArguments(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t), args);
}

bool TakeCommandLine(const std::vector<std::wstring>& wide, PendingButton& pending, HWND owner) {
    std::vector<std::string> args;
    for (const std::wstring& w : wide) {
        std::string a;
        if (!ToAnsi(w, &a)) return false;
        args.push_back(std::move(a));
    }
    ArgsTail tail;
    if (ParseCommandLine(args, g_zindle.screen, g_zindle.options.smalldefault, pending, &tail) != ArgsResult::Ok)
        return false;
    std::string found;
    int code;
    {
        // The guard's scope ends before ShowLookupError runs.
        ErrorModeGuard quiet;
        code = LookupProgram(pending.launch, pending.dir, &found);
    }
    // The parse succeeded, so the result stays true, but FinishCommandLine is skipped.
    if (code < kLookupFound) {
        ShowLookupError(owner, code, pending.launch, pending.dir);
        return true;
    }
    FinishCommandLine(pending, tail, found, CurrentDirectory());
    return true;
}
