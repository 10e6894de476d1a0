// The decimal day: 100 mours of 100 mims, each mim split into ten units of
// 0.864 s shown as the clock's last digit. No window code here.
#pragma once

#include <string>

struct MetricTime {
    int mours = 0;  // 0..99
    int mims = 0;   // 0..99
    int digit = 0;  // 0..9, tenths of a mim
};

// One reading of the clock: the local time and its metric form.
struct ClockReading {
    int hour = 0;
    int minute = 0;
    int second = 0;
    MetricTime metric;
};

// The separator between the metric numbers: a raised dot in Windows-1252.
inline constexpr char kMetricSeparator = '\x95';

MetricTime MetricTimeAt(int hour, int minute, int second);
ClockReading ClockReadingAt(int hour, int minute, int second);

// The text on the face in either mode.
std::string FaceText(const ClockReading& reading, bool heretic);
// The text whose width in the digits' font sets the window's width.
std::string SizingTemplate(bool heretic);
// The title shown under the icon while the clock is minimised.
std::string MinimisedTitle(const MetricTime& metric);
// The caption by mode.
const char* CaptionFor(bool heretic);
