// Alarms against the calendar and an injected clock: no window, no timer.
// The summer-time cases run the clock through a real time zone's rules.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "alarm_clock.h"

namespace {

LocalTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    LocalTime t = FromWallMinute(ToWallMinute(LocalTime{year, month, day, 0, hour, minute}));
    t.second = second;
    return t;
}

AlarmRecord Armed(int hour, int minute, uint8_t weekdays) {
    AlarmRecord a;
    a.use = true;
    a.hour = static_cast<uint8_t>(hour);
    a.minute = static_cast<uint8_t>(minute);
    a.weekdays = weekdays;
    return a;
}

constexpr uint8_t kMonday = 1, kTuesday = 2, kFriday = 16, kEveryDay = 127;

// A run of checks: the program's state (the last minute looked at) and what rang.
struct Checks {
    std::optional<WallMinute> last;
    std::vector<WallMinute> rang;
    std::vector<bool> missed;
    void at(const LocalTime& now, AlarmRecord& alarm, const AlarmRecord* snooze = nullptr) {
        const WallMinute minute = ToWallMinute(now);
        const CheckSpan span = NextCheck(&last, minute);
        if (const auto m = CheckNoteAlarm(alarm, snooze, span)) {
            rang.push_back(*m);
            missed.push_back(*m < minute);
        }
    }
};

}  // namespace

TEST(MemlaCalendar, DaysOfTheMonths) {
    struct Case {
        int month, year, days;
    } cases[] = {
        {1, 1996, 29}, {1, 1995, 28}, {0, 1996, 31}, {1, 2000, 29}, {1, 1900, 28},
        {1, 2100, 28}, {3, 1995, 30}, {11, 1995, 31}, {12, 1995, 0}, {-1, 1995, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << " " << c.year;
    EXPECT_STREQ(MonthName(0), "January");
    EXPECT_STREQ(MonthName(11), "December");
    EXPECT_STREQ(MonthName(12), "");
}

TEST(MemlaCalendar, WallMinutesKnowTheirWeekday) {
    struct Case {
        LocalTime t;
        int weekday;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 4}, {{1994, 1, 3, 0, 9, 30}, 1}, {{2000, 2, 29, 0, 23, 59}, 2},
        {{1752, 9, 14, 0, 12, 0}, 4}, {{1969, 12, 31, 0, 23, 59}, 3}, {{2100, 3, 1, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        const LocalTime back = FromWallMinute(ToWallMinute(c.t));
        EXPECT_EQ(back.weekday, c.weekday) << c.t.year << "-" << c.t.month << "-" << c.t.day;
        EXPECT_EQ(back.year, c.t.year);
        EXPECT_EQ(back.month, c.t.month);
        EXPECT_EQ(back.day, c.t.day);
        EXPECT_EQ(back.hour, c.t.hour);
        EXPECT_EQ(back.minute, c.t.minute);
    }
    EXPECT_EQ(WeekdayBit(0), 64);  // Sunday
    EXPECT_EQ(WeekdayBit(1), 1);   // Monday
    EXPECT_EQ(WeekdayBit(6), 32);  // Saturday
    EXPECT_EQ(DateTimeText(At(1994, 1, 3, 9, 30, 0)), "Mon Jan 03 09:30:00 1994");
    EXPECT_EQ(DateTimeText(At(2024, 12, 25, 23, 5, 9)), "Wed Dec 25 23:05:09 2024");
    EXPECT_EQ(ClockText(At(2024, 12, 25, 7, 5)), "07:05");
}

TEST(MemlaAlarm, ANewAlarmAndTheHourList) {
    const LocalTime now = At(1994, 1, 3, 14, 5);
    const AlarmRecord twelve = NewAlarm(now, 0);
    EXPECT_EQ(twelve.clockMode, 1);  // "pm"
    EXPECT_EQ(HourEntryText(1, EntryForHour(1, twelve.hour)), "2");
    EXPECT_EQ(twelve.minute, 5);
    EXPECT_TRUE(twelve.use);
    EXPECT_TRUE(twelve.notification);
    EXPECT_FALSE(twelve.oneTime || twelve.specificDate || twelve.sound || twelve.execute);
    EXPECT_EQ(twelve.weekdays, 0);
    EXPECT_EQ(twelve.month, 0);
    EXPECT_EQ(twelve.day, 3);
    EXPECT_EQ(twelve.year, 1994);
    const AlarmRecord hours24 = NewAlarm(now, 1);
    EXPECT_EQ(hours24.clockMode, 2);  // "24 hour"
    EXPECT_EQ(HourEntryText(2, EntryForHour(2, hours24.hour)), "14");
    EXPECT_EQ(NewAlarm(At(1994, 1, 3, 9, 0), 0).clockMode, 0);  // "am"

    struct Case {
        int mode, entry;
        const char* text;
        int hour;
    } cases[] = {
        {0, 0, "12", 0},  {1, 0, "12", 12}, {1, 1, "1", 13},   {0, 11, "11", 11},
        {1, 11, "11", 23}, {2, 0, "0", 0},  {2, 23, "23", 23}, {2, 12, "12", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HourEntryText(c.mode, c.entry), c.text) << c.mode << " " << c.entry;
        EXPECT_EQ(HourFromEntry(c.mode, c.entry), c.hour) << c.mode << " " << c.entry;
        EXPECT_EQ(EntryForHour(c.mode, c.hour), c.entry) << c.mode << " " << c.hour;
    }
    EXPECT_EQ(HourEntryCount(2), 24);
    EXPECT_EQ(HourEntryCount(0), 12);
    // 15 in the list of the morning: no entry; the hour itself stays 15.
    EXPECT_EQ(EntryForHour(0, 15), -1);
    EXPECT_EQ(EntryForHour(1, 9), -1);
}

TEST(MemlaAlarm, WeekdaysAndDates) {
    AlarmRecord mondayFriday = Armed(9, 30, kMonday | kFriday);  // mask 17
    AlarmRecord withDate = mondayFriday;
    withDate.specificDate = true;
    withDate.year = 1994;
    withDate.month = 0;
    withDate.day = 5;  // a Wednesday
    struct Case {
        LocalTime t;
        bool weekdays, date;
    } cases[] = {
        {At(1994, 1, 3, 9, 30), true, true},    // Monday
        {At(1994, 1, 4, 9, 30), false, false},  // Tuesday
        {At(1994, 1, 5, 9, 30), false, true},   // the date
        {At(1994, 1, 7, 9, 30), true, true},    // Friday
        {At(1994, 1, 9, 9, 30), false, false},  // Sunday
        {At(1994, 1, 3, 9, 31), false, false},  // another minute
        {At(1994, 1, 3, 10, 30), false, false},
        {At(1995, 1, 5, 9, 30), false, false},  // the date of another year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DateTimeText(c.t));
        EXPECT_EQ(AlarmMatches(mondayFriday, c.t), c.weekdays);
        EXPECT_EQ(AlarmMatches(withDate, c.t), c.date);
    }
    mondayFriday.use = false;
    EXPECT_FALSE(AlarmMatches(mondayFriday, At(1994, 1, 3, 9, 30)));
    // 31 February never comes.
    AlarmRecord never = Armed(9, 30, 0);
    never.specificDate = true;
    never.month = 1;
    never.day = 31;
    never.year = 1996;
    const WallMinute start = ToWallMinute(At(1996, 1, 25, 9, 30));
    for (int day = 0; day < 40; ++day) EXPECT_FALSE(AlarmMatches(never, FromWallMinute(start + day * 1440))) << day;
}

TEST(MemlaAlarm, EveryMinuteIsCheckedOnceWhateverTheTimerDoes) {
    struct Case {
        const char* name;
        std::vector<LocalTime> checks;
        int rings;
        bool missed;
    } cases[] = {
        {"the minute itself", {At(1994, 1, 3, 9, 29, 30), At(1994, 1, 3, 9, 30, 30), At(1994, 1, 3, 9, 31, 30)}, 1,
         false},
        {"a skipped minute", {At(1994, 1, 3, 9, 29, 59), At(1994, 1, 3, 9, 31, 1)}, 1, true},
        {"two checks in one minute", {At(1994, 1, 3, 9, 29, 0), At(1994, 1, 3, 9, 30, 1), At(1994, 1, 3, 9, 30, 59)}, 1,
         false},
        {"a sleep of six hours", {At(1994, 1, 3, 6, 0), At(1994, 1, 3, 12, 0)}, 1, true},
        {"a sleep of two days: the last 24 hours", {At(1994, 1, 1, 9, 0), At(1994, 1, 3, 9, 0)}, 1, true},
        {"after the minute only", {At(1994, 1, 3, 9, 31), At(1994, 1, 3, 9, 32)}, 0, false},
        {"the clock put back an hour", {At(1994, 1, 3, 9, 31), At(1994, 1, 3, 8, 31), At(1994, 1, 3, 9, 30), At(1994, 1, 3, 9, 31)}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmRecord alarm = Armed(9, 30, kEveryDay);
        Checks run;
        for (const LocalTime& t : c.checks) run.at(t, alarm);
        ASSERT_EQ(static_cast<int>(run.rang.size()), c.rings);
        if (c.rings) {
            EXPECT_EQ(FromWallMinute(run.rang[0]).hour, 9);
            EXPECT_EQ(FromWallMinute(run.rang[0]).minute, 30);
            EXPECT_EQ(run.missed[0], c.missed);
        }
    }
    // The clock put back further than summer time: the check starts afresh.
    std::optional<WallMinute> last = ToWallMinute(At(1994, 1, 3, 12, 0));
    const CheckSpan afresh = NextCheck(&last, ToWallMinute(At(1994, 1, 3, 9, 30)));
    EXPECT_EQ(afresh.to, ToWallMinute(At(1994, 1, 3, 9, 30)));
    EXPECT_EQ(afresh.from, afresh.to - 1);
    EXPECT_EQ(*last, afresh.to);
    // No check yet: the current minute.
    std::optional<WallMinute> none;
    const CheckSpan first = NextCheck(&none, 1000);
    EXPECT_EQ(first.from, 999);
    EXPECT_EQ(first.to, 1000);
}

TEST(MemlaAlarm, OneTimeAlarmsAndSnoozeCopiesRingOnce) {
    AlarmRecord once = Armed(9, 30, kEveryDay);
    once.oneTime = true;
    Checks run;
    for (int day = 3; day <= 5; ++day) {
        run.at(At(1994, 1, day, 9, 29), once);
        run.at(At(1994, 1, day, 9, 30), once);
    }
    EXPECT_EQ(run.rang.size(), 1u);
    EXPECT_FALSE(once.use);

    // The alarm and its snooze copy at the same minute: one ring.
    AlarmRecord alarm = Armed(9, 30, kEveryDay);
    const AlarmRecord copy = Armed(9, 30, kEveryDay);
    Checks both;
    both.at(At(1994, 1, 3, 9, 29), alarm, &copy);
    both.at(At(1994, 1, 3, 9, 30), alarm, &copy);
    EXPECT_EQ(both.rang.size(), 1u);

    // A snooze copy rings at its own time, beside its alarm; and a copy of a
    // one-time alarm that has rung is armed.
    const AlarmRecord later = Snoozed(once, 5);
    EXPECT_TRUE(later.use);
    Checks snoozed;
    for (int minute = 29; minute <= 36; ++minute) snoozed.at(At(1994, 1, 6, 9, minute), once, &later);
    ASSERT_EQ(snoozed.rang.size(), 1u);
    EXPECT_EQ(FromWallMinute(snoozed.rang[0]).minute, 35);
}

TEST(MemlaAlarm, SnoozeArithmetic) {
    struct Case {
        int hour, minute;
        unsigned sleep;
        int wantHour, wantMinute;
        uint8_t wantWeekdays;  // from Monday
        int wantDay;           // from 3 January 1994
    } cases[] = {
        {23, 58, 5, 0, 3, kTuesday, 4},  // past midnight: the next day
        {10, 30, 90, 12, 0, kMonday, 3},
        {10, 30, 5, 10, 35, kMonday, 3},
        {0, 0, 1440 * 6 + 1, 0, 1, 64, 9},  // six days on: Sunday
        {23, 0, 65535, 11, 15, kFriday, 18},  // as many minutes as the field holds: 18 February
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " + " + std::to_string(c.sleep));
        AlarmRecord a = Armed(c.hour, c.minute, kMonday);
        a.specificDate = true;
        a.year = 1994;
        a.month = 0;
        a.day = 3;
        a.sound = true;
        a.soundFile = "ring.wav";
        const AlarmRecord s = Snoozed(a, c.sleep);
        EXPECT_EQ(s.hour, c.wantHour);
        EXPECT_EQ(s.minute, c.wantMinute);
        EXPECT_EQ(s.weekdays, c.wantWeekdays);
        EXPECT_EQ(s.day, c.wantDay);
        EXPECT_EQ(s.soundFile, "ring.wav");  // everything else is copied
    }
    // A second Sleep moves the copy on from its own time.
    const AlarmRecord first = Snoozed(Armed(10, 30, kMonday), 5);
    EXPECT_EQ(Snoozed(first, 5).minute, 40);
    // The last day of the year.
    AlarmRecord newYear = Armed(23, 58, 0);
    newYear.specificDate = true;
    newYear.year = 1999;
    newYear.month = 11;
    newYear.day = 31;
    const AlarmRecord s = Snoozed(newYear, 5);
    EXPECT_EQ(s.year, 2000);
    EXPECT_EQ(s.month, 0);
    EXPECT_EQ(s.day, 1);
    EXPECT_TRUE(AlarmMatches(s, At(2000, 1, 1, 0, 3)));
}

// Checks every minute across the two days of the year on which Central
// European clocks change, the local time taken from the zone's own rules.
TEST(MemlaAlarm, SummerTimeDaysRingOnce) {
    TIME_ZONE_INFORMATION cet{};
    cet.Bias = -60;
    cet.StandardBias = 0;
    cet.DaylightBias = -60;
    cet.StandardDate = SYSTEMTIME{0, 10, 0, 5, 3, 0, 0, 0};  // last Sunday of October, 3:00
    cet.DaylightDate = SYSTEMTIME{0, 3, 0, 5, 2, 0, 0, 0};   // last Sunday of March, 2:00
    auto local = [&](int month, int day, int utcHour, int utcMinute, int second) {
        SYSTEMTIME utc{2024, static_cast<WORD>(month), 0, static_cast<WORD>(day), static_cast<WORD>(utcHour),
                       static_cast<WORD>(utcMinute), static_cast<WORD>(second), 0};
        SYSTEMTIME st{};
        EXPECT_TRUE(SystemTimeToTzSpecificLocalTime(&cet, &utc, &st));
        return LocalTime{st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond};
    };
    struct Case {
        const char* name;
        int month, day;
        int alarmHour, alarmMinute;
        bool missed;
    } cases[] = {
        // 31 March 2024: 2:00 becomes 3:00, so 2:30 never shows; it rings at the first check after.
        {"forward, in the skipped hour", 3, 31, 2, 30, true},
        {"forward, after it", 3, 31, 3, 30, false},
        // 27 October 2024: 3:00 becomes 2:00, so 2:30 shows twice; it rings once.
        {"back, in the hour shown twice", 10, 27, 2, 30, false},
        {"back, after it", 10, 27, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmRecord alarm = Armed(c.alarmHour, c.alarmMinute, kEveryDay);
        Checks run;
        // A timer of 60 seconds from 23:00 UTC the day before, for six hours.
        for (int i = 0; i <= 6 * 60; ++i) {
            const int utc = 23 * 60 + i;
            run.at(local(c.month, c.day - 1 + utc / 1440, (utc / 60) % 24, utc % 60, 17), alarm);
        }
        ASSERT_EQ(run.rang.size(), 1u);
        EXPECT_EQ(run.missed[0], c.missed);
        EXPECT_EQ(FromWallMinute(run.rang[0]).hour, c.alarmHour);
        EXPECT_EQ(FromWallMinute(run.rang[0]).minute, c.alarmMinute);
    }
}
