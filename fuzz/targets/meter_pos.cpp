// The meter's "pos" as a hand or an old screen left it, and the meter's
// arithmetic on the client it gives: the place reads back as written, the
// bands come out whole, the bars stay inside their rows.
#include <string>

#include "fuzz_support.h"
#include "meter_core.h"
#include "suite_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    // As GetPrivateProfileString gives it to the 128-byte buffer.
    const std::string text = in.line().substr(0, 127);
    WindowPos pos{1, 2, 3, 4};
    if (ParsePos(text.c_str(), &pos)) {
        for (int v : {pos.left, pos.top, pos.width, pos.height}) FUZZ_CHECK(v >= kCoordMin && v <= kCoordMax);
        FUZZ_CHECK(pos.width > 0 && pos.height > 0);
        WindowPos back{};
        FUZZ_CHECK(ParsePos(FormatPos(pos).c_str(), &back));
        FUZZ_CHECK(back.left == pos.left && back.top == pos.top && back.width == pos.width &&
                   back.height == pos.height);
    } else {
        FUZZ_CHECK(pos.left == 1 && pos.top == 2 && pos.width == 3 && pos.height == 4);  // left alone
    }

    // Any client size the window might report.
    const int width = in.integer(), height = in.integer();
    const int change = HeightCorrection(height);
    FUZZ_CHECK(change > -4 && change < 4);
    FUZZ_CHECK((HoldCoord(static_cast<long long>(height)) + change - 19) % 4 == 0);
    const MeterLayout m = ComputeLayout(width, height);
    const Box* rows[] = {&m.system, &m.gdi, &m.user, &m.memory};
    for (const Box* row : rows) {
        const int percent = in.integer();
        const int fill = BarFill(percent, *row);
        FUZZ_CHECK(fill >= 0 && fill <= (row->width() > 4 ? row->width() - 4 : 0));
        if (m.band >= 0) FUZZ_CHECK(row->top >= 0 && row->bottom <= HoldCoord(height));
    }
    const uint64_t used = static_cast<uint64_t>(in.number(0, LLONG_MAX)), limit = static_cast<uint64_t>(in.number(0, LLONG_MAX));
    const int free = FreePercent(used, limit);
    FUZZ_CHECK(free >= 0 && free <= 100);
    return 0;
}
