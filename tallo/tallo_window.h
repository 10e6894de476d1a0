// The meter's window: class "tallo", caption "Tallo", procedure TALLOPROC.
#pragma once

#include <windows.h>

#include "measure.h"
#include "meter_core.h"
#include "suite_facts.h"

inline constexpr char kTalloClass[] = "tallo";
inline constexpr char kTalloCaption[] = "Tallo";
inline constexpr char kTalloSection[] = "tallo";
inline constexpr UINT_PTR kTalloTimer = 100;
inline constexpr UINT kTalloTimerPeriod = 2000;

// The system menu's commands and the icon resource.
#define IDM_TALLO_HIDE_CAPTION 100
#define IDM_TALLO_ON_TOP 101
#define IDI_TALLO 100

struct MeterSettings {
    WindowPos pos = kDefaultPos;
    bool hideCaption = false;
    bool onTop = false;
};

// Settings from the "tallo" section of an INI file in the Windows directory.
MeterSettings ReadMeterSettings(const char* iniFile = kSuiteIni);

struct MeterOptions {
    MeterSettings settings;
    MeasureFn measure = MeasureSystem;
    const char* iniFile = kSuiteIni;  // where the window writes its settings when it ends
};

bool RegisterTalloClass(HINSTANCE instance);
// Creates the meter window (not yet shown); null when it could not be made.
HWND CreateMeter(HINSTANCE instance, const MeterOptions& options);

extern "C" LRESULT CALLBACK TALLOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
