#include "metric_time.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

MetricTime MetricTimeAt(int hour, int minute, int second) {
    // Summed wide, so that no reading can overflow; a leap second (23:59:60) would
    // make a day of 100 mours, so the sum keeps to the day's last unit.
    const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    const int32_t s = static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, 86399));
    const int32_t u = s * 1000 / 864;  // units of 0.864 s since midnight
    MetricTime m;
    m.mours = u / 1000;
    const int32_t r = u % 1000;
    m.mims = r / 10;
    m.digit = r % 10;
    return m;
}

ClockReading ClockReadingAt(int hour, int minute, int second) {
    ClockReading r;
    r.hour = hour;
    r.minute = minute;
    r.second = second;
    r.metric = MetricTimeAt(hour, minute, second);
    return r;
}

std::string FaceText(const ClockReading& r, bool heretic) {
    char text[32];
    if (heretic)
        snprintf(text, sizeof text, " %02d:%02d:%02d  ", r.hour, r.minute, r.second);
    else
        snprintf(text, sizeof text, " %02d%c%02d%c%d  ", r.metric.mours, kMetricSeparator, r.metric.mims,
                 kMetricSeparator, r.metric.digit);
    return text;
}

std::string SizingTemplate(bool heretic) {
    if (heretic) return " 99:99:99 ";
    return std::string(" 99") + kMetricSeparator + "99" + kMetricSeparator + "9  ";
}

std::string MinimisedTitle(const MetricTime& m) {
    char text[48];
    snprintf(text, sizeof text, "%s\r\n%1d-%02d-%02d", "Horlo", m.mours, m.mims, m.digit);
    return text;
}

const char* CaptionFor(bool heretic) { return heretic ? "Heretic!" : "Horlo"; }
