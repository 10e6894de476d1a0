// Alarms against the calendar and the clock: the days of a month, the local
// wall-clock minutes a check covers, which alarm rings in them, the snooze,
// and the hour list of the alarm dialog. The time is always an argument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "note_format.h"

// A local wall-clock time as the system clock gives it.
struct LocalTime {
    int year = 1994;
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to 31
    int weekday = 0;  // 0 Sunday to 6 Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalTime&) const = default;
};

// The common calendar: every fourth year, but not the centuries that 400 does not divide.
bool IsLeapYear(int year);
// Days of a month 0 (January) to 11 in a year; 0 for a month out of range.
int DaysInMonth(int month, int year);
const char* MonthName(int month);  // "January" to "December"; "" out of range
inline constexpr int kYearFloor = 1752;
inline constexpr int kYearCeiling = 32767;

// A wall-clock minute as one number: minutes since 1 January 1970 00:00 of
// the local clock (not of UTC), so that the clock's own jumps show in it.
using WallMinute = int64_t;
WallMinute ToWallMinute(const LocalTime& t);
LocalTime FromWallMinute(WallMinute m);  // weekday filled in, second 0

// The bit of a weekday (0 Sunday) in an alarm's mask: Monday bit 0 to Sunday bit 6.
uint8_t WeekdayBit(int weekday);
// Whether an armed alarm rings at this minute: its hour and minute, and one of its weekdays or its date.
bool AlarmMatches(const AlarmRecord& alarm, const LocalTime& minute);

// The minutes one check looks at: after `from` up to and including `to`.
struct CheckSpan {
    WallMinute from = 0;
    WallMinute to = 0;
    bool empty() const { return to <= from; }
};
inline constexpr WallMinute kCatchUpMinutes = 24 * 60;
// A clock put back by no more than this (the end of summer time) rings
// nothing again; put back further, the check starts afresh from now.
inline constexpr WallMinute kSetBackMinutes = 2 * 60;
// The span of a check at `now` after the last one (none yet: the current
// minute only). Every minute is looked at once, whatever the timer does, as
// far back as the last 24 hours. *last becomes the newest minute looked at.
CheckSpan NextCheck(std::optional<WallMinute>* last, WallMinute now);

// The first minute of a span at which a note rings: its alarm, or else its
// snooze copy; once per check, however many minutes match. A one-time alarm
// that rings is disarmed.
std::optional<WallMinute> CheckNoteAlarm(AlarmRecord& alarm, const AlarmRecord* snooze, const CheckSpan& span);

// The alarm of a note that has none yet: armed, at the current minute, today.
// The dialog shows 24 hours when "itime" is not 0.
AlarmRecord NewAlarm(const LocalTime& now, int itime);

// A snooze copy moved on by `minutes` from its own time (16-bit minutes, as
// the field reads them). Past midnight it moves to the next day: weekdays
// one on, the date one on. The copy is armed, one-time or not.
AlarmRecord Snoozed(const AlarmRecord& alarm, unsigned minutes);

// The alarm dialog's hour list in a clock mode (0 am, 1 pm, 2 24-hour).
int HourEntryCount(int clockMode);
std::string HourEntryText(int clockMode, int index);
int HourFromEntry(int clockMode, int index);
// The entry that shows an hour, or -1 when the list's half of the day does not hold it.
int EntryForHour(int clockMode, int hour);

// The conventional 24-character date and time, "Mon Jan 03 09:30:00 1994".
std::string DateTimeText(const LocalTime& t);
// "09:30" of a wall minute, for the notice of a missed alarm.
std::string ClockText(const LocalTime& t);
