// The host's drop targets: a trash (type 2) that moves files into a folder it
// shows, a container (type 4) whose children count as itself, and a window
// that refuses drops (type 5).
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "app_plumbing.h"
#include "kiv.h"
#include "kiv_ids.h"
#include "suite.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

// --- Trash ---------------------------------------------------------------------

struct TrashState {
    explicit TrashState(const CREATESTRUCTA&) {}
    std::deque<std::string> lines;  // newest last, shown in the window
    // Set to 0 by UMC_TRASH_BEGIN and raised only after a move that worked, so the line written at
    // UMC_TRASH_FLUSH counts files taken, not files offered.
    int batchCount = 0;
    bool inBatch = false;
};

constexpr size_t kTrashLinesShown = 8;

// Appends one line and drops the oldest once more than eight are held, so a ninth line pushes out
// the first. The window is invalidated with erase because the text is painted transparently and
// would otherwise land on top of the old rows. The host's log gets the same line and keeps it
// after it has left the window.
void TrashAddLine(HWND hwnd, TrashState& st, const std::string& line) {
    st.lines.push_back(line);
    while (st.lines.size() > kTrashLinesShown) st.lines.pop_front();
    InvalidateRect(hwnd, nullptr, TRUE);
    HostLog("trash: %s", line.c_str());
}

// A full path that names a file: "d:\..." with a name after the last backslash.
bool IsFullFilePath(const char* path) {
    const size_t n = strlen(path);
    // The length test comes first so that path[1] and path[2] lie inside the text. "d:\a" is the
    // shortest path that passes; "d:\" is too short, and "\\server\share\a" fails because its
    // second character is no colon.
    if (n < 4 || path[1] != ':' || path[2] != '\\') return false;
    return path[n - 1] != '\\';
}

// The trash never overwrites: a second "a.txt" becomes "a.txt.2" and so on.
bool UniqueTrashName(const std::string& folder, const char* name, std::string* out) {
    // The first round tries the bare name, later rounds add ".2" to ".999". If all of them are
    // taken the function gives up and leaves *out as it was.
    for (int n = 1; n < 1000; ++n) {
        char candidate[MAX_PATH];
        int len = n == 1 ? snprintf(candidate, sizeof candidate, "%s\\%s", folder.c_str(), name)
                         : snprintf(candidate, sizeof candidate, "%s\\%s.%d", folder.c_str(), name, n);
        // snprintf returns the length the whole name would have needed, so a name that does not
        // fit is refused here instead of being used cut short.
        if (len < 0 || len >= static_cast<int>(sizeof candidate)) return false;
        if (GetFileAttributesA(candidate) == INVALID_FILE_ATTRIBUTES) {
            *out = candidate;
            return true;
        }
    }
    return false;
}

// Takes one file named by the shared block behind the token. Each way out leaves a line in the
// window, and only the last one, after a successful move, counts towards the batch.
void Trash_OnFile(HWND hwnd, TrashState& st, LPARAM token) {
    SharedView block(token);
    if (!block.ok()) {
        TrashAddLine(hwnd, st, "refused a bad block");
        return;
    }
    char path[MAX_PATH];
    block.readText(path, sizeof path);
    ErrorModeGuard quiet;
    const DWORD attributes = GetFileAttributesA(path);
    // Folders are turned away along with paths that do not exist. Passing IsFullFilePath also
    // guarantees a backslash, which the strrchr below relies on: it would otherwise return null.
    if (!IsFullFilePath(path) || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        TrashAddLine(hwnd, st, std::string("not a file: ") + path);
        return;
    }
    const std::string folder = TrashFolderPath();
    // The result can be ignored: the call fails when the folder is already there, and if it could
    // not be made the move below fails and is reported.
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string target;
    // MOVEFILE_COPY_ALLOWED lets a file come from another drive, where a plain rename is
    // impossible. MOVEFILE_REPLACE_EXISTING is left out, so a name that gets taken after
    // UniqueTrashName looked makes the move fail and overwrites nothing.
    if (!UniqueTrashName(folder, strrchr(path, '\\') + 1, &target) ||
        !MoveFileExA(path, target.c_str(), MOVEFILE_COPY_ALLOWED)) {
        TrashAddLine(hwnd, st, std::string("could not take ") + path);
        return;
    }
    ++st.batchCount;
    TrashAddLine(hwnd, st, std::string(path) + " -> " + target);
}

void Trash_OnPaint(HWND hwnd, const TrashState& st) {
    PaintGuard paint(hwnd);
    HDC dc = paint.dc();
    SelectGuard font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const char* title = "Drop here to delete";
    TextOutA(dc, 4, 4, title, static_cast<int>(strlen(title)));
    int y = 24;
    for (const std::string& line : st.lines) {
        RECT row{4, y, rc.right - 4, y + 16};
        // DT_NOPREFIX shows an "&" in a file name as it is instead of underlining the next letter.
        // DT_PATH_ELLIPSIS shortens a long path in its middle, so the file name at the end stays
        // readable where possible.
        DrawTextA(dc, line.c_str(), -1, &row, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_NOPREFIX);
        y += 16;
    }
}

// A batch arrives as UMC_TRASH_BEGIN, one UMC_TRASH_FILE for each file, then UMC_TRASH_FLUSH.
// Files are moved as they arrive; the flush only reports the count.
LRESULT Trash_OnSuite(HWND hwnd, TrashState& st, WPARAM code, LPARAM lParam) {
    switch (code) {
    case UMC_APP_TYPE: return APP_TRASH;
    case UMC_TRASH_BEGIN:
        st.inBatch = true;
        st.batchCount = 0;
        return 0;
    case UMC_TRASH_FILE: Trash_OnFile(hwnd, st, lParam); return 0;
    case UMC_TRASH_FLUSH: {
        char line[64];
        snprintf(line, sizeof line, "batch of %d file(s) taken", st.batchCount);
        st.inBatch = false;
        TrashAddLine(hwnd, st, line);
        return 0;
    }
    }
    return 0;
}

LRESULT Trash_Dispatch(TrashState& st, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The registered message has no fixed number, so it cannot be a case label. The test for 0
    // matters because an unregistered g_suiteMessage would otherwise match WM_NULL.
    if (g_suiteMessage && msg == g_suiteMessage) return Trash_OnSuite(hwnd, st, wParam, lParam);
    switch (msg) {
    case WM_PAINT: Trash_OnPaint(hwnd, st); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK TRASHPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<TrashState, Trash_Dispatch>(hwnd, msg, wParam, lParam);
}

// --- Container -----------------------------------------------------------------

void Container_OnDropHint(LPARAM token) {
    SharedView block(token);
    if (!block.ok()) return;
    char name[kDropHintBlockSize];
    block.readText(name, sizeof name);
    char hint[kDropHintBlockSize + 32];
    snprintf(hint, sizeof hint, "Put %s in the container", name);
    block.writeText(hint);
}

struct ContainerState {
    explicit ContainerState(const CREATESTRUCTA&) {}
    HWND label = nullptr;
};

void Container_OnCreate(ContainerState& s, HWND hwnd) {
    // A child of its own, to show that a container's children count as it.
    s.label = CreateWindowExA(0, "STATIC", "Container: drop files on me", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOTIFY,
                              10, 40, 200, 40, hwnd, nullptr, g_instance, nullptr);
    // The font is a stock object, so nobody has to delete it.
    SendMessageA(s.label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

LRESULT Container_OnSuite(WPARAM code, LPARAM lParam) {
    if (code == UMC_APP_TYPE) return APP_DROP_CONTAINER;
    if (code == UMC_DROP_HINT) Container_OnDropHint(lParam);
    return 0;
}

LRESULT Container_Dispatch(ContainerState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_suiteMessage && msg == g_suiteMessage) return Container_OnSuite(wParam, lParam);
    switch (msg) {
    case WM_CREATE: Container_OnCreate(s, hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK CONTAINERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<ContainerState, Container_Dispatch>(hwnd, msg, wParam, lParam);
}

// --- No drop -------------------------------------------------------------------

// The no-drop window keeps nothing but its text.
struct NoDropState {
    explicit NoDropState(const CREATESTRUCTA&) {}
    const char* text = "No drops here";
};

void NoDrop_OnPaint(const NoDropState& s, HWND hwnd) {
    PaintGuard paint(hwnd);
    SelectGuard font(paint.dc(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(paint.dc(), TRANSPARENT);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // DT_VCENTER has an effect only together with DT_SINGLELINE.
    DrawTextA(paint.dc(), s.text, -1, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

LRESULT NoDrop_Dispatch(NoDropState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Asked its type it says it takes no drops; nothing else is answered.
    if (g_suiteMessage && msg == g_suiteMessage) return wParam == UMC_APP_TYPE ? APP_NO_DROP : 0;
    switch (msg) {
    case WM_PAINT: NoDrop_OnPaint(s, hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK NODROPPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<NoDropState, NoDrop_Dispatch>(hwnd, msg, wParam, lParam);
}

bool RegisterTarget(HINSTANCE instance, const char* name, WNDPROC proc, int colour) {
    WindowClassSpec spec;
    spec.name = name;
    spec.proc = proc;
    spec.style = 0;
    // Windows accepts a system colour index plus one in place of a brush; the one keeps index 0
    // apart from a null brush. COLOR_WINDOW, 5, is passed as 6.
    spec.background = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colour + 1));
    return RegisterWindowClass(instance, spec);
}

}  // namespace

bool RegisterTargetWindows(HINSTANCE instance) {
    return RegisterTarget(instance, KIV_TRASH_CLASS, TRASHPROC, COLOR_WINDOW) &&
           RegisterTarget(instance, KIV_CONTAINER_CLASS, CONTAINERPROC, COLOR_BTNFACE) &&
           RegisterTarget(instance, KIV_NODROP_CLASS, NODROPPROC, COLOR_APPWORKSPACE);
}

// The classes must be registered first. As windows owned by the host, the three stay above it, are
// hidden when it is minimised and are destroyed with it. They stand in a row with gaps of 20
// pixels: 20 to 280, 300 to 530 and 550 to 730.
void CreateTargetWindows(HWND owner) {
    const int y = GetSystemMetrics(SM_CYSCREEN) - 200;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE;
    CreateWindowExA(WS_EX_TOOLWINDOW, KIV_TRASH_CLASS, "Trash", style, 20, y, 260, 170, owner, nullptr, g_instance,
                    nullptr);
    CreateWindowExA(WS_EX_TOOLWINDOW, KIV_CONTAINER_CLASS, "Container", style, 300, y, 230, 170, owner, nullptr,
                    g_instance, nullptr);
    CreateWindowExA(WS_EX_TOOLWINDOW, KIV_NODROP_CLASS, "No drop", style, 550, y, 180, 170, owner, nullptr, g_instance,
                    nullptr);
}
