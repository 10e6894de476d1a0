// The splash's command line and its centring: the duration is whole seconds
// (or the longest one), reads like the number it starts with, and the logo
// stands in the middle of any screen.
#include <string>

#include "fuzz_support.h"
#include "splash_core.h"
#include "suite_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    const std::string line = in.line();
    const uint32_t ms = DurationFromCommandLine(line.c_str());
    FUZZ_CHECK(ms % 1000 == 0 || ms == UINT32_MAX);
    FUZZ_CHECK(DurationFromCommandLine((" \t" + line).c_str()) == ms);
    // What follows the number does not count.
    const size_t digits = line.find_first_not_of("0123456789");
    if (digits != 0 && digits != std::string::npos)
        FUZZ_CHECK(DurationFromCommandLine(line.substr(0, digits).c_str()) == ms);
    if (digits == std::string::npos && !line.empty() && line.size() < 7)
        FUZZ_CHECK(ms == std::stoul(line) * 1000);
    FUZZ_CHECK(DurationFromCommandLine(("+" + line).c_str()) == ms || line.empty() || line[0] < '0' || line[0] > '9');

    // Any screen and logo sizes.
    const int sw = in.integer(), sh = in.integer(), lw = in.integer(), lh = in.integer();
    const SplashPlacement p = CentredPlacement(sw, sh, lw, lh);
    const long long spareX = static_cast<long long>(HoldCoord(sw)) - HoldCoord(lw);
    const long long spareY = static_cast<long long>(HoldCoord(sh)) - HoldCoord(lh);
    FUZZ_CHECK(2LL * p.left <= spareX && spareX <= 2LL * p.left + 1);
    FUZZ_CHECK(2LL * p.top <= spareY && spareY <= 2LL * p.top + 1);
    FUZZ_CHECK(p.width == HoldCoord(lw) && p.height == HoldCoord(lh) + 1);

    const uint32_t start = static_cast<uint32_t>(in.number(0, UINT32_MAX));
    const uint32_t elapsed = static_cast<uint32_t>(in.number(0, UINT32_MAX));
    FUZZ_CHECK(TimeIsUp(start, start + elapsed, ms) == (elapsed > ms));
    return 0;
}
