// Byte counts in groups of three, as the wib and the meter show them: the two
// agree, a group has three digits after the first, and a buffer too small
// gives an empty text, never a cut number.
#include <cstring>
#include <string>

#include "format.h"
#include "fuzz_support.h"
#include "meter_core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t value = 0;
    memcpy(&value, data, size < sizeof value ? size : sizeof value);
    const size_t cap = size > sizeof value ? data[sizeof value] % 32 : kThousandsBufSize;

    const std::string digits = std::to_string(value);
    const std::string grouped = GroupThousands(value);
    std::string plain;
    size_t group = 0;
    for (size_t i = grouped.size(); i-- > 0;) {
        if (grouped[i] == ' ') {
            FUZZ_CHECK(group == 3);
            group = 0;
        } else {
            plain.insert(plain.begin(), grouped[i]);
            ++group;
        }
    }
    FUZZ_CHECK(group >= 1 && group <= 3);
    FUZZ_CHECK(plain == digits);
    FUZZ_CHECK(MemoryText(value) == "Memory " + grouped + " bytes");

    char out[40];
    memset(out, 'x', sizeof out);
    FUZZ_CHECK(FormatThousands(value, out, cap) == out);
    if (cap == 0) {
        FUZZ_CHECK(out[0] == 'x');  // nothing written
    } else if (cap > grouped.size()) {
        FUZZ_CHECK(grouped == out);
    } else {
        FUZZ_CHECK(out[0] == '\0');
    }
    FUZZ_CHECK(grouped.size() < kThousandsBufSize);
    return 0;
}
