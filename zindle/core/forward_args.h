// The command line a second start hands to the running launcher, as the
// bytes of one WM_COPYDATA: every argument in UTF-16, each followed by a
// zero, so blanks and any character arrive whole. No <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// COPYDATASTRUCT.dwData of a forwarded command line ("ZNDL").
inline constexpr uintptr_t kForwardTag = 0x4C444E5A;
// The longest block taken, in UTF-16 units: a Windows command line is at most 32,767.
inline constexpr size_t kForwardMaxUnits = 32768;

std::wstring PackArguments(const std::vector<std::wstring>& args);
// False, and *args untouched, for a block that is empty, too long, or not
// ended by a zero.
bool UnpackArguments(const wchar_t* units, size_t count, std::vector<std::wstring>* args);
