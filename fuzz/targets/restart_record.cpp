// The describe record (111) from both sides. The receiver lays it over a
// block whose head claims any caps: the buffers it gets lie inside the block
// and filling them stays inside. The host reads back what a receiver wrote,
// terminators or not: each text within its own cap.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "suite.h"
#include "win32_standin.h"

namespace {

constexpr uint32_t kToken = 0x0000d111;

void CheckBuffer(const SharedView& block, const char* buffer, uint16_t cap) {
    FUZZ_CHECK((buffer == nullptr) == (cap == 0));
    if (!buffer) return;
    const char* begin = block.data() + sizeof(RestartRecordHead);
    FUZZ_CHECK(buffer >= begin && buffer + cap <= block.data() + block.size());
}

void Receive(const uint8_t* data, size_t size) {
    char name[64];
    snprintf(name, sizeof name, "Local\\%s.%08lx", kSuiteMessageName, static_cast<unsigned long>(kToken));
    StandinPutMapping(name, data, size);
    SharedView block(kToken, sizeof(RestartRecordHead));
    RestartRecord record{};
    if (!RestartRecordOpen(block, &record)) return;
    FUZZ_CHECK(block.ok() && record.head == reinterpret_cast<RestartRecordHead*>(block.data()));
    CheckBuffer(block, record.program, record.programCap);
    CheckBuffer(block, record.arguments, record.argumentsCap);
    CheckBuffer(block, record.third, record.thirdCap);
    if (record.program && record.arguments) FUZZ_CHECK(record.program + record.programCap <= record.arguments);
    if (record.arguments && record.third) FUZZ_CHECK(record.arguments + record.argumentsCap <= record.third);
    static const std::string text(70000, 'r');
    RestartRecordSet(record.program, record.programCap, text.c_str());
    RestartRecordSet(record.arguments, record.argumentsCap, text.c_str());
    RestartRecordSet(record.third, record.thirdCap, text.c_str());
    if (record.arguments) FUZZ_CHECK(strnlen(record.arguments, record.argumentsCap) == record.argumentsCap - 1u);
}

void ReadBack(const uint8_t* data, size_t size) {
    uint16_t caps[3] = {kHostProgramCap, kHostArgumentsCap, kHostThirdCap};
    if (size >= sizeof caps) memcpy(caps, data, sizeof caps);
    RestartRecordBlock record(caps[0], caps[1], caps[2]);
    if (!record) return;
    // The receiver's scribble: the input over the whole record, head included.
    const size_t whole = sizeof(RestartRecordHead) + size_t{caps[0]} + caps[1] + caps[2];
    char* bytes = const_cast<char*>(reinterpret_cast<const char*>(&record.head()));
    for (size_t at = 0; at < whole && size > 0; at += size) memcpy(bytes + at, data, std::min(size, whole - at));
    FUZZ_CHECK(record.program().size() <= caps[0]);
    FUZZ_CHECK(record.arguments().size() <= caps[1]);
    FUZZ_CHECK(record.third().size() <= caps[2]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Receive(data, size);
    ReadBack(data, size);
    FUZZ_CHECK(StandinLiveMappings() == 0);
    return 0;
}
