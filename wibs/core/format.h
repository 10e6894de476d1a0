// Number texts the wib shows.
#pragma once

#include <cstddef>
#include <cstdint>

// Room for the largest 64-bit value in groups: 20 digits, 6 blanks and the NUL.
constexpr size_t kThousandsBufSize = 27;

// Writes value in groups of three digits separated by one blank ("1 234 567") and
// returns out. When cap is too small, out becomes "" (never a cut number).
char* FormatThousands(uint64_t value, char* out, size_t cap);
