#include "launch.h"

#include <cstring>

#include "button_window.h"
#include "launch_rules.h"
#include "suite.h"
#include "win_guards.h"
#include "zindle_program.h"

namespace {

constexpr int kFlashes = 5;
constexpr DWORD kFlashMs = 50;

// Waits without taking input, but answers what other programs send meanwhile,
// so that none of them waits on us for the whole flash.
void WaitAnswering(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    for (;;) {
        const LONG left = static_cast<LONG>(end - GetTickCount());
        if (left <= 0) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_SENDMESSAGE);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void ShowError(HWND owner, const std::string& text, const char* title) {
    MessageBoxA(owner, text.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
}

bool IsExistingFile(const std::string& name) {
    ErrorModeGuard quiet;
    const DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The dropped file becomes the button's program, with its program's icon.
bool AdoptProgram(HWND button, ButtonState& s, const std::string& name) {
    std::string found;
    if (LookupProgram(name, DirectoryOf(name), &found) < kLookupFound) return false;
    HICON icon = ExtractOwnIcon(found, 0);
    s.icon.reset(icon ? icon : DefaultButtonIcon());
    s.record.setLaunch(name);
    s.record.setDir(DirectoryOf(name));
    s.record.setOpts("");
    s.record.setFile("");
    // The icon's own file, so that the same icon comes back at the next start.
    s.record.setIconfile(icon ? found : std::string());
    s.record.iconindex = 0;
    s.record.setCaption(CaptionFromProgram(name));
    InvalidateRect(button, nullptr, TRUE);
    return true;
}

// The dropped files are opened with the button's program; the place stays
// with the button until changed again.
bool OpenWithProgram(HWND button, ButtonState& s, const std::vector<std::string>& names) {
    const HotDrop drop = SplitHotDrops(names);
    // What could not be stored and read back whole is not taken.
    if (drop.file.size() > kMaxFieldText || drop.dir.size() > kMaxFieldText) return false;
    s.record.setDir(drop.dir);
    s.record.setFile(drop.file);
    LaunchButton(button);
    return true;
}

}  // namespace

int LookupProgram(const std::string& name, const std::string& dir, std::string* found) {
    char program[MAX_PATH] = "";
    const auto code =
        reinterpret_cast<INT_PTR>(FindExecutableA(name.c_str(), dir.empty() ? nullptr : dir.c_str(), program));
    if (code < kLookupFound) return static_cast<int>(code);
    *found = program;
    return static_cast<int>(code > 0x7FFFFFFF ? kLookupFound : code);
}

void ShowLookupError(HWND owner, int code, const std::string& name, const std::string& dir) {
    MessageBoxA(owner, LookupErrorText(code, name, dir).c_str(), "Zindle Error", MB_OK);
}

void LaunchButton(HWND button) {
    static bool launching = false;  // a drop answered during the flash does not start a second launch
    ButtonState* s = ButtonStateOf(button);
    if (!s || s->record.launch().empty() || launching) return;
    launching = true;
    const bool was = g_zindle.interaction.highlighted;
    for (int i = 0; i < kFlashes && IsWindow(button); ++i) {
        g_zindle.interaction.highlighted = !g_zindle.interaction.highlighted;
        RedrawButtonFrame(button, g_zindle.interaction.highlighted);
        WaitAnswering(kFlashMs);
    }
    g_zindle.interaction.highlighted = was;
    RedrawButtonFrame(button, was);
    launching = false;
    s = ButtonStateOf(button);  // what was answered meanwhile may have closed it
    if (!s) return;

    const std::string launch = s->record.launch();
    const std::string params = LaunchParameters(s->record.opts(), s->record.file());
    const std::string dir = s->record.dir();
    HCURSOR old = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    INT_PTR result;
    {
        ErrorModeGuard quiet;
        result = reinterpret_cast<INT_PTR>(ShellExecuteA(button, nullptr, launch.c_str(), params.c_str(),
                                                         dir.empty() ? nullptr : dir.c_str(),
                                                         s->record.minimize ? SW_MINIMIZE : SW_SHOW));
    }
    SetCursor(old ? old : LoadCursorA(nullptr, IDC_ARROW));
    if (result <= 32) {
        ShowError(button, LaunchErrorText(static_cast<int>(result), launch), "Error");
        return;
    }
    if (g_zindle.options.forgetfile) {
        if (ButtonState* after = ButtonStateOf(button)) after->record.setFile("");
    }
}

bool DropNames(HWND button, const std::vector<std::string>& dropped) {
    ButtonState* s = ButtonStateOf(button);
    if (!s) return false;
    std::vector<std::string> names;
    for (const std::string& d : dropped) {
        std::string name = LowerAscii(d);
        if (!name.empty() && IsExistingFile(name)) names.push_back(std::move(name));
    }
    if (names.empty()) return false;
    if (!s->record.hot || (!s->record.loadexe && ContainsExe(names[0]))) return AdoptProgram(button, *s, names[0]);
    return OpenWithProgram(button, *s, names);
}

LRESULT DropOnButton(HWND button, LPARAM token) {
    std::string name;
    {
        SharedView block(token);
        if (!block.ok()) return 1;
        name.assign(block.size() + 1, '\0');
        block.readText(name.data(), name.size());
        name.resize(strlen(name.c_str()));
    }
    // The block is closed before anything long (a launch) begins.
    return DropNames(button, {name}) ? 0 : 1;
}

void DropFilesOnButton(HWND button, HDROP drop) {
    std::vector<std::string> names;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[MAX_PATH];
        const UINT n = DragQueryFileA(drop, i, nullptr, 0);
        // A name that does not fit a path buffer is left out, never cut.
        if (n == 0 || n >= sizeof name) continue;
        DragQueryFileA(drop, i, name, sizeof name);
        names.emplace_back(name, n);
    }
    DragFinish(drop);
    DropNames(button, names);
}
