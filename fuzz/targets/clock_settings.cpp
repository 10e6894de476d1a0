// "horlo.ini" values as a hand left them, and the clock's arithmetic on what
// they and the platform give: every value within its limits, the time of any
// reading inside the day, and the plate's lines inside the client.
#include <string>

#include "face_layout.h"
#include "fuzz_support.h"
#include "metric_time.h"
#include "settings_values.h"
#include "suite_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    // One value a line, as GetPrivateProfileString gives it to the 32-byte buffer.
    std::string left = in.line().substr(0, 31), top = in.line().substr(0, 31), height = in.line().substr(0, 31),
                red = in.line().substr(0, 31);

    // The place is held where it is read, so the frame built on it cannot overflow.
    const int x = HoldCoord(ParseIniInt(left.c_str(), 100)), y = HoldCoord(ParseIniInt(top.c_str(), 100));
    FUZZ_CHECK(x >= kCoordMin && x <= kCoordMax && y >= kCoordMin && y <= kCoordMax);
    const int fontHeight = FontHeightFromIni(ParseIniInt(height.c_str(), kDefaultFontHeight));
    FUZZ_CHECK(fontHeight >= -400 && fontHeight <= 400);
    const int component = ColourComponent(ParseIniInt(red.c_str(), 0));
    FUZZ_CHECK(component >= 0 && component <= 255);
    // A decimal that fits is read as written.
    const int value = in.integer();
    FUZZ_CHECK(ParseIniInt(std::to_string(value).c_str(), value == 7 ? 8 : 7) == value);

    // Any reading the platform might give.
    const int hour = in.integer(), minute = in.integer(), second = in.integer();
    const ClockReading reading = ClockReadingAt(hour, minute, second);
    const MetricTime& m = reading.metric;
    FUZZ_CHECK(m.mours >= 0 && m.mours <= 99 && m.mims >= 0 && m.mims <= 99 && m.digit >= 0 && m.digit <= 9);
    FUZZ_CHECK(!FaceText(reading, false).empty() && !FaceText(reading, true).empty());
    FUZZ_CHECK(!MinimisedTitle(m).empty());

    // Any client size and rectangle the window might report.
    const int w = in.integer(), h = in.integer();
    for (const BevelLine& line : BevelLines(w, h)) {
        if (w < 4 || h < 4 || w > kCoordMax || h > kCoordMax) continue;
        FUZZ_CHECK(0 <= line.left && line.left <= line.right && line.right < w);
        FUZZ_CHECK(0 <= line.top && line.top <= line.bottom && line.bottom < h);
    }
    const Box client{in.integer(), in.integer(), in.integer(), in.integer()};
    const Box plate = ClockBox(client);
    const Box held{HoldCoord(client.left), HoldCoord(client.top), HoldCoord(client.right), HoldCoord(client.bottom)};
    if (held.width() >= 4 && held.height() >= 4) {
        FUZZ_CHECK(plate.left > held.left && plate.right < held.right && plate.top > held.top &&
                   plate.bottom < held.bottom);
    }
    return 0;
}
