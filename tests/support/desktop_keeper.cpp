// Holds the desktop of a test run from before the first test to the end.
// Wine closes a desktop a second after the last program on it ends, and the
// next program that needs one starts the desktop process again, handing it its
// own standard error: a test's output pipe, which CTest then waits on until the
// test times out, however it ended. scripts/test.sh starts this once, with its
// output on /dev/null, and "wineserver -k" ends it with the run.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR readyFile, int) {
    // Asking for the desktop window starts the desktop process and waits for it.
    if (!GetDesktopWindow()) return 1;
    // A window of its own makes this program one of the desktop's users; a
    // message-only one is seen by no test that looks at the windows on the screen.
    HWND holder = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!holder) return 1;
    // The file named on the command line tells test.sh that the desktop is up.
    if (*readyFile) {
        HANDLE ready = CreateFileA(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (ready == INVALID_HANDLE_VALUE) return 1;
        CloseHandle(ready);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
