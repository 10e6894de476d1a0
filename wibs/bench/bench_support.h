// What the window benchmarks share: the clock, medians of paired ratios, the
// programs they start from the build's bin folder, and the messages the bare
// programs answer.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win_guards.h"

// The bare lister's requests (sent to its window).
constexpr UINT kBareRelist = WM_APP + 1;    // reads and sorts the folder again, paints; answers the count
constexpr UINT kBareColour = WM_APP + 2;    // wParam 1: names in colour by their attributes
constexpr UINT kBareRange = WM_APP + 3;     // toggles entries wParam..lParam, paints; answers the count selected
constexpr UINT kBareGeometry = WM_APP + 4;  // wParam cell width, lParam cell height
constexpr UINT kBareClear = WM_APP + 5;     // selects nothing, paints

// The bare window's timer, which repaints as the meter's does.
constexpr UINT_PTR kBareTimer = 100;

double NowMs();
double Median(std::vector<double> values);

// The time one synchronous send takes, in milliseconds.
double TimeSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer = nullptr);

// A program of the bin folder this benchmark runs from, ended when the object goes.
class Program {
public:
    Program() = default;
    ~Program() { stop(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool start(const std::string& exe, const std::string& arguments);
    // The process's first visible top-level window of the class, waited for; null when none came.
    HWND waitWindow(const char* windowClass, int timeoutMs = 20000) const;
    // Returns once the program waits for input (its first paint done), or after the timeout.
    bool waitIdle(int timeoutMs = 20000) const;
    // WM_CLOSE to its windows, then the end of the process.
    void stop();
    HANDLE handle() const { return process_.get(); }
    DWORD pid() const { return pid_; }

private:
    HandleGuard process_;
    DWORD pid_ = 0;
};

// Memory this process holds of its own: the platform's private bytes (under
// Wine, which reports nothing for other processes, its anonymous resident pages).
uint64_t OwnPrivateBytes();
// Runs a program of the bin folder and gives back what it printed.
std::string RunAndRead(const std::string& exe, const std::string& arguments);

// The child of a window with this class.
HWND ChildOf(HWND parent, const char* windowClass);
std::string WindowText(HWND window);
// Pumps this thread's messages for a while.
void PumpFor(int ms);

// "median 1.23 (min 1.01, max 1.90)".
std::string RatioText(const std::vector<double>& ratios);
