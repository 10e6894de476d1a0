// part2: the second stage of the installation, as a small stand-in. It shows
// that it runs, and where the 3-D control library that the first stage
// placed was found.
#include <windows.h>

#include <string>

#include "app_plumbing.h"
#include "window_plumbing.h"

namespace {

constexpr char kPart2Class[] = "part2";
constexpr int IDC_PART2_TEXT = 100;

// The library as this program would use it, loaded for the window's life.
struct Part2State {
    explicit Part2State(const CREATESTRUCTA& cs) : instance(cs.hInstance), ctl3d(LoadLibraryA("ctl3dv2.dll")) {
        // The error code is read at once, since a later API call could overwrite it.
        if (!ctl3d) loadError = GetLastError();
    }
    ~Part2State() {
        if (ctl3d) FreeLibrary(ctl3d);
    }
    // A copy would hold the same module handle and free the library a second time.
    Part2State(const Part2State&) = delete;
    Part2State& operator=(const Part2State&) = delete;

    HINSTANCE instance;
    HMODULE ctl3d;
    DWORD loadError = 0;
};

// Tells three cases apart: the library did not load, it loaded but lacks Ctl3dRegister, or it is
// usable and its path shows which copy was found.
std::string LibraryReport(const Part2State& s) {
    if (!s.ctl3d) return "3-D control library: not found (error " + std::to_string(s.loadError) + ")";
    if (!GetProcAddress(s.ctl3d, "Ctl3dRegister")) return "3-D control library: ctl3dv2.dll has no Ctl3dRegister";
    char path[MAX_PATH] = "";
    const DWORD n = GetModuleFileNameA(s.ctl3d, path, sizeof path);
    // GetModuleFileNameA returns 0 on failure and the full buffer size when the path was cut; both
    // fall back to the bare file name.
    return std::string("3-D control library: ") + (n > 0 && n < sizeof path ? path : "ctl3dv2.dll");
}

// The report is put together once, when the window is created, and does not change afterwards. The
// label starts with no size and is fitted by Part2_OnSize.
LRESULT Part2_OnCreate(const Part2State& s, HWND hwnd) {
    const std::string text = "The second stage of the installation is running.\r\n" + LibraryReport(s);
    HWND label = CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 0, 0, hwnd,
                                 reinterpret_cast<HMENU>(IDC_PART2_TEXT), s.instance, nullptr);
    // Refuses the window, so CreateWindowExA in WinMain returns null and the program ends with 1.
    if (!label) return -1;
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return 0;
}

void Part2_OnSize(HWND hwnd, int width, int height) {
    // Leaves a margin of 10 pixels on each side: a client area 440 wide gives a label 420 wide.
    MoveWindow(GetDlgItem(hwnd, IDC_PART2_TEXT), 10, 10, width - 20, height - 20, TRUE);
}

LRESULT Part2_Dispatch(Part2State& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return Part2_OnCreate(s, hwnd);
    case WM_SIZE: Part2_OnSize(hwnd, LOWORD(lParam), HIWORD(lParam)); return 0;
    // Ends RunMessageLoop, which returns the 0 given here as the exit code.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK PART2PROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<Part2State, Part2_Dispatch>(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WindowClassSpec spec;
    spec.name = kPart2Class;
    spec.proc = PART2PROC;
    spec.icon = LoadIconA(nullptr, IDI_APPLICATION);
    // The system colour index plus one stands for a brush. Static controls are drawn on the same
    // button face colour by default, so the label blends in.
    spec.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!RegisterWindowClass(instance, spec)) return 1;
    // Without WS_THICKFRAME the user cannot drag the window to another size.
    HWND hwnd = CreateWindowExA(0, kPart2Class, "Installation - part 2", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                CW_USEDEFAULT, CW_USEDEFAULT, 460, 120, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return RunMessageLoop();
}
