// What the meter shows: free resources in per cent and free memory in bytes.
#pragma once

#include <cstdint>

struct Readings {
    int system;       // the lower of gdi and user
    int gdi;          // 0..100
    int user;         // 0..100
    uint64_t memory;  // available physical memory, bytes
};

// Where the readings come from; tests put their own figures in.
using MeasureFn = Readings (*)();

// The measure of this system (see measure.cpp).
Readings MeasureSystem();
