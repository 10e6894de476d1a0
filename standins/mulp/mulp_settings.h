// mulp's hot key as kiv.ini's "mulp" section gives it: "hotKey" (a decimal
// virtual-key code, F12 when absent), "hotKeyCtrl" and "hotKeyShift" (0 or 1).
// No <windows.h>.
#pragma once

#include <string>

#include "hook_logic.h"

inline constexpr char kMulpSection[] = "mulp";
inline constexpr uint16_t kDefaultHotKey = 0x7B;  // F12

struct HotKeyReading {
    HotKeySettings hotKey;
    std::string problem;  // empty when every value was absent or sound
};

// The three values as read, "" for an absent one. A value that is not sound
// is replaced by its default and named in the problem text.
HotKeyReading ReadHotKey(const std::string& key, const std::string& needsCtrl, const std::string& needsShift);
