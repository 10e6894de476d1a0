// What the file benchmarks share: the clock, the median, and one large file of a
// known pattern that is made once and kept for the next run.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "win_guards.h"

using BenchClock = std::chrono::steady_clock;

inline double MillisSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One MiB of the pattern every large file repeats.
inline std::vector<char> BigFileBlock() {
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
    return block;
}

inline uint64_t FileBytes(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return UINT64_MAX;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The file of `bytes` (a multiple of 1 MiB) bytes of the pattern; kept when it has that size.
inline bool MakeBigFile(const std::string& path, uint64_t bytes) {
    if (FileBytes(path) == bytes) return true;
    std::printf("writing %s (%llu MiB)\n", path.c_str(), static_cast<unsigned long long>(bytes >> 20));
    HandleGuard f(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.valid()) return false;
    const std::vector<char> block = BigFileBlock();
    for (uint64_t done = 0; done < bytes; done += block.size()) {
        DWORD put = 0;
        if (!WriteFile(f.get(), block.data(), static_cast<DWORD>(block.size()), &put, nullptr)) return false;
    }
    return true;
}

// True when the file holds exactly `bytes` bytes of the pattern.
inline bool HoldsBigFilePattern(const std::string& path, uint64_t bytes) {
    if (FileBytes(path) != bytes) return false;
    HandleGuard f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f.valid()) return false;
    const std::vector<char> block = BigFileBlock();
    std::vector<char> got(block.size());
    for (uint64_t done = 0; done < bytes; done += block.size()) {
        DWORD n = 0;
        if (!ReadFile(f.get(), got.data(), static_cast<DWORD>(got.size()), &n, nullptr) || n != got.size() ||
            got != block)
            return false;
    }
    return true;
}
