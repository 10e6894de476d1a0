// A peer's shared block as the receiving side opens it: whatever the header
// claims (magic, size, nothing at all), a view that opens lies inside the
// mapping and holds at least what was asked, its text reads back terminated
// and writing never leaves the block.
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "suite.h"
#include "win32_standin.h"

namespace {

constexpr uint32_t kToken = 0x5eed1234;

// The sizes the programs ask for, and the 0 that none asks today.
constexpr uint32_t kMinSizes[] = {0, 1, 4, kFontBlockSize, kDropHintBlockSize, kPathBlockSize,
                                  sizeof(RestartRecordHead)};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char name[64];
    snprintf(name, sizeof name, "Local\\%s.%08lx", kSuiteMessageName, static_cast<unsigned long>(kToken));
    StandinPutMapping(name, data, size);
    uint32_t claimed = 0, magic = 0;
    if (size >= sizeof(SharedBlockHeader)) {
        memcpy(&magic, data, 4);
        memcpy(&claimed, data + 4, 4);
    }
    const std::string text(300, 'w');
    for (uint32_t minSize : kMinSizes) {
        {
            SharedView view(kToken, minSize);
            if (!view.ok()) {
                FUZZ_CHECK(view.size() == 0 && view.data() == nullptr);
                char out[4] = "abc";
                view.readText(out, sizeof out);
                FUZZ_CHECK(out[0] == '\0');
                view.writeText(text.c_str());
                continue;
            }
            FUZZ_CHECK(magic == kSharedMagic && view.size() == claimed);
            FUZZ_CHECK(view.size() >= 1 && view.size() >= minSize);
            FUZZ_CHECK(uint64_t{view.size()} + sizeof(SharedBlockHeader) <= size);
            for (size_t cap : {size_t{1}, size_t{5}, size_t{kPathBlockSize}}) {
                char out[kPathBlockSize];
                view.readText(out, cap);
                FUZZ_CHECK(strnlen(out, cap) < cap);
            }
            view.writeText(text.c_str());
            const size_t written = text.size() < view.size() ? text.size() : view.size() - 1;
            FUZZ_CHECK(view.data()[written] == '\0' && memcmp(view.data(), text.data(), written) == 0);
        }
        FUZZ_CHECK(StandinLiveMappings() == 0);  // every view is let go with its handler
    }
    FUZZ_CHECK(!SharedView(0, 0).ok() && !SharedView(kToken + 1, 0).ok());
    return 0;
}
