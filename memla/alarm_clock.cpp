/*
 * Does the alarm arithmetic on plain values, without reading a clock. Local times become a count
 * of minutes, so spans, catch-up and midnight are simple integer sums, and are turned back into
 * dates only for matching. A check first gets its span from NextCheck, which advances the caller's
 * last minute, and CheckNoteAlarm then walks that span. Alarm records count months from 0, while
 * LocalTime and the calendar functions count from 1.
 */
#include "alarm_clock.h"

#include <algorithm>
#include <cstdio>

namespace {

struct MonthInfo {
    const char* name;
    int days;
};
constexpr MonthInfo kMonths[12] = {
    {"January", 31}, {"February", 28}, {"March", 31},     {"April", 30},   {"May", 31},      {"June", 30},
    {"July", 31},    {"August", 31},   {"September", 30}, {"October", 31}, {"November", 30}, {"December", 31},
};
constexpr const char* kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int kMinutesPerDay = 24 * 60;

// Days since 1 January 1970 of a date of the common calendar, and back
// (the well-known era arithmetic, valid for every year of the calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years start in March here, so a leap day falls at the end: January 1970 counts as month 10
    // of 1969.
    y -= m <= 2;
    // Division truncates towards zero; taking off 399 makes year -1 fall in era -1, not era 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int* year, int* month, int* day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the era's leap days first, so that dividing by 365 gives whole years.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (*month <= 2));
}

// Rounds down for negative values too: minute -1 gives day -1, which leaves minute 1439, or 23:59
// on 31 December 1969.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The weekday mask moved on by some days: Monday's bit becomes Tuesday's.
uint8_t RotateWeekdays(uint8_t mask, int64_t days) {
    const int by = static_cast<int>(days % 7);
    // Bits outside the week are kept; Sunday's bit 6 moved on by one wraps to Monday's bit 0.
    uint8_t out = mask & ~kWeekdayMask;
    for (int bit = 0; bit < 7; ++bit)
        if (mask & (1u << bit)) out |= static_cast<uint8_t>(1u << ((bit + by) % 7));
    return out;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
    if (month < 0 || month > 11) return 0;
    return month == 1 && IsLeapYear(year) ? 29 : kMonths[month].days;
}

const char* MonthName(int month) { return month >= 0 && month < 12 ? kMonths[month].name : ""; }

WallMinute ToWallMinute(const LocalTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kMinutesPerDay + t.hour * 60 + t.minute;
}

LocalTime FromWallMinute(WallMinute m) {
    const int64_t days = FloorDiv(m, kMinutesPerDay);
    const int64_t inDay = m - days * kMinutesPerDay;
    LocalTime t;
    CivilFromDays(days, &t.year, &t.month, &t.day);
    // Day 0 gives 11 % 7 = 4, Thursday; adding 11 rather than 4 keeps the sum positive for days
    // before 1970.
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1 January 1970 was a Thursday
    t.hour = static_cast<int>(inDay / 60);
    t.minute = static_cast<int>(inDay % 60);
    return t;
}

uint8_t WeekdayBit(int weekday) { return static_cast<uint8_t>(weekday == 0 ? 1u << 6 : 1u << ((weekday - 1) % 7)); }

bool AlarmMatches(const AlarmRecord& a, const LocalTime& t) {
    if (!a.use || a.hour != t.hour || a.minute != t.minute) return false;
    if (a.weekdays & kWeekdayMask & WeekdayBit(t.weekday)) return true;
    return a.specificDate && a.year == t.year && a.month == t.month - 1 && a.day == t.day;
}

CheckSpan NextCheck(std::optional<WallMinute>* last, WallMinute now) {
    if (!*last) {
        *last = now;
        return {now - 1, now};
    }
    // With the clock put back 60 minutes, *last stays at the later minute, so the spans are empty
    // until `now` passes it.
    const WallMinute before = **last;
    if (now > before) {
        *last = now;
        // Last 100 and now 103 cover minutes 101 to 103; after three days asleep only the latest
        // 1440 remain.
        return {std::max(before, now - kCatchUpMinutes), now};
    }
    // The same minute again, or the clock put back an hour: those minutes were looked at.
    if (before - now <= kSetBackMinutes) return {now, now};
    *last = now;
    return {now - 1, now};
}

std::optional<WallMinute> CheckNoteAlarm(AlarmRecord& alarm, const AlarmRecord* snooze, const CheckSpan& span) {
    // A disarmed alarm is still scanned for while its snooze copy is armed.
    if ((!alarm.use && !(snooze && snooze->use)) || span.empty()) return std::nullopt;
    // Limits any span to 1440 minutes: from 0 to 2000 starts at 561.
    for (WallMinute m = std::max(span.from + 1, span.to - kCatchUpMinutes + 1); m <= span.to; ++m) {
        const LocalTime t = FromWallMinute(m);
        if (AlarmMatches(alarm, t) || (snooze && AlarmMatches(*snooze, t))) {
            // This also applies when the snooze copy matched; the copy itself is const and keeps
            // its flag.
            if (alarm.oneTime) alarm.use = false;
            return m;
        }
    }
    return std::nullopt;
}

AlarmRecord NewAlarm(const LocalTime& now, int itime) {
    AlarmRecord a;
    a.use = true;
    a.hour = static_cast<uint8_t>(now.hour);
    a.minute = static_cast<uint8_t>(now.minute);
    a.month = static_cast<uint8_t>(now.month - 1);
    a.day = static_cast<uint8_t>(now.day);
    a.year = static_cast<int16_t>(now.year);
    a.notification = true;
    // Noon opens as pm and midnight as am.
    a.clockMode = static_cast<uint8_t>(itime != 0 ? 2 : now.hour >= 12 ? 1 : 0);
    return a;
}

AlarmRecord Snoozed(const AlarmRecord& alarm, unsigned minutes) {
    AlarmRecord s = alarm;
    s.use = true;
    // 23:50 plus 20 minutes is 1450: one day on, at 00:10.
    const int64_t total = int64_t{alarm.hour} * 60 + alarm.minute + std::min(minutes, 65535u);
    const int64_t days = total / kMinutesPerDay;
    s.hour = static_cast<uint8_t>((total % kMinutesPerDay) / 60);
    s.minute = static_cast<uint8_t>(total % 60);
    if (days == 0) return s;
    s.weekdays = RotateWeekdays(alarm.weekdays, days);
    // A date that is no date (31 February) stays as it is: it never rings.
    if (alarm.month < 12 && alarm.day >= 1 && alarm.day <= DaysInMonth(alarm.month, alarm.year)) {
        // Month 11, day 31 of 1994 plus one day becomes month 0, day 1 of 1995.
        int y = 0, m = 0, d = 0;
        CivilFromDays(DaysFromCivil(alarm.year, alarm.month + 1, alarm.day) + days, &y, &m, &d);
        // The field has 16 bits, so 32768 is held at 32767.
        s.year = static_cast<int16_t>(std::min(y, int{INT16_MAX}));
        s.month = static_cast<uint8_t>(m - 1);
        s.day = static_cast<uint8_t>(d);
    }
    return s;
}

int HourEntryCount(int clockMode) { return clockMode == 2 ? 24 : 12; }

std::string HourEntryText(int clockMode, int index) {
    if (clockMode != 2 && index == 0) return "12";
    return std::to_string(index);
}

// In pm, entry 0 (shown as 12) is hour 12 and entry 3 is hour 15.
int HourFromEntry(int clockMode, int index) { return clockMode == 1 ? index + 12 : index; }

int EntryForHour(int clockMode, int hour) {
    switch (clockMode) {
    case 2: return hour >= 0 && hour < 24 ? hour : -1;
    case 1: return hour >= 12 && hour < 24 ? hour - 12 : -1;
    default: return hour >= 0 && hour < 12 ? hour : -1;
    }
}

std::string DateTimeText(const LocalTime& t) {
    char text[40];
    const char* month = t.month >= 1 && t.month <= 12 ? kMonths[t.month - 1].name : "???";
    // The weekday is folded into 0 to 6, so -1 prints as Sat instead of reading outside the table.
    snprintf(text, sizeof text, "%s %.3s %02d %02d:%02d:%02d %d", kShortDays[((t.weekday % 7) + 7) % 7], month,
             t.day, t.hour, t.minute, t.second, t.year);
    return text;
}

std::string ClockText(const LocalTime& t) {
    char text[16];
    snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
    return text;
}
