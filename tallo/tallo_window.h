// The meter's window: class "tallo", caption "Tallo", procedure TALLOPROC.
#pragma once

#include <windows.h>

#include "measure.h"
#include "meter_core.h"
#include "suite_facts.h"

namespace tallo {

inline constexpr char kClassName[] = "tallo";
inline constexpr char kCaption[] = "Tallo";
inline constexpr char kSection[] = "tallo";
inline constexpr UINT_PTR kTimerId = 100;
inline constexpr UINT kTimerPeriod = 2000;
inline constexpr UINT kCmdHideCaption = 100;
inline constexpr UINT kCmdAlwaysOnTop = 101;
inline constexpr int kIconId = 100;

struct Settings {
    WindowPos pos = kDefaultPos;
    bool hideCaption = false;
    bool onTop = false;
};

// Settings from the "tallo" section of an INI file in the Windows directory.
Settings readSettings(const char* iniFile = kSuiteIni);

struct Options {
    Settings settings;
    MeasureFn measure = measureSystem;
    const char* iniFile = kSuiteIni;  // where the window writes its settings when it ends
};

bool registerClass(HINSTANCE instance);
// Creates the meter window (not yet shown); null when it could not be made.
HWND createMeter(HINSTANCE instance, const Options& options);

}  // namespace tallo

extern "C" LRESULT CALLBACK TALLOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
