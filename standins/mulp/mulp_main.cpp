// mulp: one copy at a time, its window and the message loop.
#include <windows.h>

#include "app_plumbing.h"
#include "mulp.h"
#include "suite.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    SingleInstance single("Local\\mulp.single-instance");
    if (!single.first()) {
        if (HWND running = FindWindowA(kMulpClass, nullptr)) SetForegroundWindow(running);
        return 1;
    }
    if (!RegisterMulpWindow(instance)) return 1;
    SuiteRegister(nullptr);
    HWND hwnd = CreateMulpWindow(instance);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return RunMessageLoop();
}
