// The filter and file-find pattern against a name: a hostile pattern or name
// never reads past either, and the rules that hold for every name hold.
#include <cstring>
#include <string>

#include "dir_scan.h"
#include "fuzz_support.h"
#include "match.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    const std::string pattern = in.line();
    std::string name = in.line();
    // The caller lower-cases the name; a name is one found entry, so it fits a record.
    if (name.size() >= kEntryNameMax) name.resize(kEntryNameMax - 1);
    LowerName(name.data());
    const char* n = name.c_str();
    MatchPattern(pattern.c_str(), n);

    FUZZ_CHECK(MatchPattern("*", n));
    FUZZ_CHECK(MatchPattern("^*", n));
    // Every character escaped: the name itself and nothing longer.
    std::string escaped;
    for (char c : std::string(n)) escaped += std::string("\\") + c;
    FUZZ_CHECK(MatchPattern(escaped.c_str(), n));
    FUZZ_CHECK(!MatchPattern(escaped.c_str(), (std::string(n) + "x").c_str()));
    // One '?' for each character.
    FUZZ_CHECK(MatchPattern(std::string(strlen(n), '?').c_str(), n));
    // A name without pattern characters is a pattern for itself alone.
    if (!strpbrk(n, "?*[\\$") && n[0] != '^') {
        FUZZ_CHECK(MatchPattern(n, n));
        FUZZ_CHECK(!MatchPattern(n, (std::string(n) + "x").c_str()));
    }
    return 0;
}
