// Alarms on the running pad: the alarm dialog driven by real input, alarms
// that ring at their minute on the real clock, the notification box, the
// snooze, and the program an alarm starts (this test executable itself).
#include <cstring>

#include "alarm_clock.h"
#include "memla_fixture.h"

using namespace memla_fixture;

namespace {

constexpr UINT_PTR kAlarmTimer = 100;
constexpr char kBoxCaption[] = "Alarm Notification";

LocalTime Now() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return LocalTime{st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond};
}
WallMinute NowMinute() { return ToWallMinute(Now()); }

// An armed alarm of every weekday at a minute, with its notification box.
AlarmRecord AlarmAt(WallMinute minute) {
    const LocalTime t = FromWallMinute(minute);
    AlarmRecord a;
    a.use = true;
    a.weekdays = kWeekdayMask;
    a.hour = static_cast<uint8_t>(t.hour);
    a.minute = static_cast<uint8_t>(t.minute);
    a.notification = true;
    return a;
}

NoteContent NoteWithAlarm(int x, const std::string& title, const AlarmRecord& alarm) {
    NoteContent n = NoteAt(x, 300, title, title + " is due\r\n");
    n.alarm = alarm;
    return n;
}

int Selection(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); }
int Count(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }
bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Tick(HWND box) {
    if (!IsChecked(box)) ClickBox(box);
}

// Selects a list entry with the keyboard, as a user would after a click.
void SelectEntry(HWND list, int index) {
    const RECT r = harness::windowRect(list);
    harness::mouseClick((r.left + r.right) / 2, r.top + 5);
    harness::keyPress(VK_HOME);
    for (int i = 0; i < index; ++i) harness::keyPress(VK_DOWN);
}

void TypeInto(HWND edit, const std::string& text) {
    Click(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    harness::typeText(text);
}

class MemlaRing : public MemlaProgram {
protected:
    void TearDown() override {
        MemlaProgram::TearDown();
        WriteProfileStringA("intl", "iTime", nullptr);
        DeleteFileA(ranFile().c_str());
    }
    static std::string ranFile() { return NotePath("memla-rang.txt"); }

    // Waits, if need be, for a minute with this many seconds still to come.
    static void roomInMinute(int seconds) {
        harness::waitUntil([&] { return Now().second <= 59 - seconds && Now().minute != 59; }, 70000);
    }
    static void waitForMinute(WallMinute minute) {
        ASSERT_TRUE(harness::waitUntil([&] { return NowMinute() >= minute; }, 70000));
    }
    // The check the timer makes, now.
    void checkNow() { PostMessageA(pad_, WM_TIMER, kAlarmTimer, 0); }

    std::vector<HWND> boxesOf(HWND note) const {
        std::vector<HWND> boxes;
        for (HWND w : TopLevelOf(process_.pid(), "#32770"))
            if (GetWindow(w, GW_OWNER) == note && IsWindowVisible(w) && harness::windowText(w) == kBoxCaption)
                boxes.push_back(w);
        return boxes;
    }
    // The newest box of a note once it has `count` of them.
    HWND waitBoxes(HWND note, size_t count, int timeoutMs = 10000) const {
        std::vector<HWND> boxes;
        harness::waitUntil([&] { return (boxes = boxesOf(note)).size() >= count; }, timeoutMs);
        return boxes.size() >= count ? boxes.front() : nullptr;
    }
    HWND openAlarmDialog(HWND note) {
        PostMessageA(note, WM_SYSCOMMAND, IDM_NOTE_ALARM, 0);
        HWND dlg = harness::waitDialog(process_.pid(), "Alarm");
        if (dlg) harness::bringToFront(dlg);
        return dlg;
    }
    // Accept, saving the note so that its file shows the alarm.
    void accept(HWND dlg) {
        Click(GetDlgItem(dlg, IDC_ALARM_ACCEPT));
        EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
        command(IDM_SAVE);
    }
    static void sleep(HWND box, const char* minutes) {
        SetText(GetDlgItem(box, IDC_NOTIFY_MINUTES), minutes);
        harness::bringToFront(box);
        Click(GetDlgItem(box, IDC_NOTIFY_SLEEP));
    }
};

// --- The alarm dialog ----------------------------------------------------------------

TEST_F(MemlaRing, ANewAlarmOpensAtTheCurrentMinuteInTheClockOfTheSettings) {
    ASSERT_TRUE(start());
    for (const char* itime : {"0", "1"}) {
        SCOPED_TRACE(std::string("itime ") + itime);
        WriteProfileStringA("intl", "iTime", itime);
        HWND note = newNote();
        ASSERT_TRUE(note);
        const LocalTime before = Now();
        HWND dlg = openAlarmDialog(note);
        ASSERT_TRUE(dlg);
        const LocalTime after = Now();
        const int mode = itime[0] == '1' ? 2 : before.hour >= 12 ? 1 : 0;
        EXPECT_TRUE(IsChecked(GetDlgItem(dlg, IDC_ALARM_AM + mode)));
        const int minute = Selection(GetDlgItem(dlg, IDC_ALARM_MINUTE));
        EXPECT_TRUE(minute == before.minute || minute == after.minute) << minute;
        EXPECT_EQ(Selection(GetDlgItem(dlg, IDC_ALARM_HOUR)), EntryForHour(mode, before.hour));
        EXPECT_EQ(Count(GetDlgItem(dlg, IDC_ALARM_HOUR)), HourEntryCount(mode));
        EXPECT_TRUE(IsChecked(GetDlgItem(dlg, IDC_ALARM_USE)));
        EXPECT_TRUE(IsChecked(GetDlgItem(dlg, IDC_ALARM_NOTIFY)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_ALARM_MONTH)));  // no date yet
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_ALARM_SOUND_FILE)));
        EXPECT_EQ(Selection(GetDlgItem(dlg, IDC_ALARM_MONTH)), before.month - 1);
        EXPECT_EQ(Selection(GetDlgItem(dlg, IDC_ALARM_DAY)), before.day - 1);
        char year[8];
        snprintf(year, sizeof year, "%4d", before.year);
        EXPECT_EQ(harness::windowText(GetDlgItem(dlg, IDC_ALARM_YEAR)), year);
        if (itime[0] == '1') {
            harness::pumpFor(500);
            harness::screenshot("memla_alarm_dialog");
        }
        harness::keyPress(VK_ESCAPE);
        EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    }
}

TEST_F(MemlaRing, TheHourListFollowsTheClockMode) {
    WriteProfileStringA("intl", "iTime", "1");
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    struct Case {
        int mode;  // the radio button clicked, or -1 for none
        int entry;
        int hour;
        int clockMode;
    } cases[] = {
        {0, 0, 0, 0},   // "am" with "12": midnight
        {1, 0, 12, 1},  // "pm" with "12": noon
        {1, 1, 13, 1},  // "pm" with "1"
        {2, 15, 15, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        HWND dlg = openAlarmDialog(note);
        ASSERT_TRUE(dlg);
        ClickBox(GetDlgItem(dlg, IDC_ALARM_AM + c.mode));
        ASSERT_TRUE(harness::waitUntil([&] { return IsChecked(GetDlgItem(dlg, IDC_ALARM_AM + c.mode)); }));
        EXPECT_EQ(Count(GetDlgItem(dlg, IDC_ALARM_HOUR)), HourEntryCount(c.mode));
        SelectEntry(GetDlgItem(dlg, IDC_ALARM_HOUR), c.entry);
        Tick(GetDlgItem(dlg, IDC_ALARM_MON));
        accept(dlg);
        const NoteContent saved = ParsedFile("mla00000.mla");
        ASSERT_TRUE(saved.alarm);
        EXPECT_EQ(saved.alarm->hour, c.hour);
        EXPECT_EQ(saved.alarm->clockMode, c.clockMode);
    }
    // From "24 hour" with 15 to "am": the list shows no hour, and the hour stays 15.
    HWND dlg = openAlarmDialog(note);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(Selection(GetDlgItem(dlg, IDC_ALARM_HOUR)), 15);
    ClickBox(GetDlgItem(dlg, IDC_ALARM_AM));
    ASSERT_TRUE(harness::waitUntil([&] { return Count(GetDlgItem(dlg, IDC_ALARM_HOUR)) == 12; }));
    EXPECT_EQ(Selection(GetDlgItem(dlg, IDC_ALARM_HOUR)), -1);
    accept(dlg);
    const NoteContent saved = ParsedFile("mla00000.mla");
    ASSERT_TRUE(saved.alarm);
    EXPECT_EQ(saved.alarm->hour, 15);
    EXPECT_EQ(saved.alarm->clockMode, 0);
}

TEST_F(MemlaRing, TheDateListsFollowTheMonthAndTheYear) {
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    HWND dlg = openAlarmDialog(note);
    ASSERT_TRUE(dlg);
    HWND month = GetDlgItem(dlg, IDC_ALARM_MONTH);
    HWND day = GetDlgItem(dlg, IDC_ALARM_DAY);
    HWND year = GetDlgItem(dlg, IDC_ALARM_YEAR);
    ClickBox(GetDlgItem(dlg, IDC_ALARM_DATE));
    ASSERT_TRUE(harness::waitUntil([&] { return IsWindowEnabled(month) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(day));
    EXPECT_TRUE(IsWindowEnabled(year));
    struct YearCase {
        const char* typed;
        const char* shown;
    } years[] = {{"1996", "1996"}, {"1700", "1996"}, {"1751", "1996"}, {"99999", "1996"}};
    for (const YearCase& y : years) {
        TypeInto(year, y.typed);
        harness::keyPress(VK_TAB);  // the field loses the focus
        EXPECT_TRUE(harness::waitUntil([&] { return harness::windowText(year) == y.shown; })) << y.typed;
    }
    SelectEntry(month, 0);  // January
    EXPECT_EQ(Count(day), 31);
    SelectEntry(day, 30);  // the 31st
    EXPECT_EQ(Selection(day), 30);
    SelectEntry(month, 1);  // February keeps the 31st without showing it
    EXPECT_EQ(Count(day), 29);
    EXPECT_EQ(Selection(day), -1);
    TypeInto(year, "1995");
    harness::keyPress(VK_TAB);
    EXPECT_TRUE(harness::waitUntil([&] { return Count(day) == 28; }));
    accept(dlg);
    const NoteContent saved = ParsedFile("mla00000.mla");
    ASSERT_TRUE(saved.alarm);
    EXPECT_TRUE(saved.alarm->specificDate);
    EXPECT_EQ(saved.alarm->month, 1);
    EXPECT_EQ(saved.alarm->day, 31);
    EXPECT_EQ(saved.alarm->year, 1995);
}

TEST_F(MemlaRing, AcceptWarnsRefusesBlanksAndCancelKeepsTheAlarm) {
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    // Armed without a day: the warning, and the settings are taken.
    HWND dlg = openAlarmDialog(note);
    ASSERT_TRUE(dlg);
    ClickBox(GetDlgItem(dlg, IDC_ALARM_ONE_TIME));
    Click(GetDlgItem(dlg, IDC_ALARM_ACCEPT));
    HWND warning = harness::waitDialog(process_.pid(), "Warning");
    ASSERT_TRUE(warning);
    EXPECT_EQ(harness::windowText(GetDlgItem(warning, 0xFFFF)), "Alarm will never go off!");  // the box's text
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    command(IDM_SAVE);
    ASSERT_TRUE(ParsedFile("mla00000.mla").alarm);
    EXPECT_TRUE(ParsedFile("mla00000.mla").alarm->oneTime);

    // A sound file with a blank is refused, not cut; the dialog stays open.
    dlg = openAlarmDialog(note);
    ASSERT_TRUE(dlg);
    ClickBox(GetDlgItem(dlg, IDC_ALARM_SOUND));
    ASSERT_TRUE(harness::waitUntil([&] { return IsWindowEnabled(GetDlgItem(dlg, IDC_ALARM_SOUND_FILE)) != FALSE; }));
    TypeInto(GetDlgItem(dlg, IDC_ALARM_SOUND_FILE), "c:\\my sounds\\ring.wav");
    ClickBox(GetDlgItem(dlg, IDC_ALARM_MON + 1));
    Click(GetDlgItem(dlg, IDC_ALARM_ACCEPT));
    HWND error = harness::waitDialog(process_.pid(), "Error");
    ASSERT_TRUE(error);
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(error); }));
    EXPECT_TRUE(IsWindow(dlg));
    TypeInto(GetDlgItem(dlg, IDC_ALARM_SOUND_FILE), "c:\\sounds\\ring.wav");
    accept(dlg);
    NoteContent saved = ParsedFile("mla00000.mla");
    ASSERT_TRUE(saved.alarm);
    EXPECT_EQ(saved.alarm->soundFile, "c:\\sounds\\ring.wav");
    EXPECT_TRUE(saved.alarm->sound);
    EXPECT_EQ(saved.alarm->weekdays, 2);

    // The alarm cannot ring while its dialog is open: its mark goes, and comes
    // back when Cancel gives it its use flag again, whatever was ticked.
    auto markShows = [&] { return MarkShows(note); };
    SetWindowPos(note, HWND_TOP, 700, 600, 0, 0, SWP_NOSIZE);
    EXPECT_TRUE(harness::waitUntil(markShows));
    dlg = openAlarmDialog(note);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(harness::waitUntil([&] { return !markShows(); }));
    ClickBox(GetDlgItem(dlg, IDC_ALARM_USE));
    ClickBox(GetDlgItem(dlg, IDC_ALARM_MON + 2));
    harness::keyPress(VK_ESCAPE);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    EXPECT_TRUE(harness::waitUntil(markShows));
    command(IDM_SAVE);
    saved = ParsedFile("mla00000.mla");
    ASSERT_TRUE(saved.alarm);
    EXPECT_TRUE(saved.alarm->use);
    EXPECT_EQ(saved.alarm->weekdays, 2);
}

TEST_F(MemlaRing, TheOptionsLeadToTheAlarmAndStayOpen) {
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    PostMessageA(note, WM_SYSCOMMAND, IDM_NOTE_OPTIONS, 0);
    HWND options = harness::waitDialog(process_.pid(), "Memla Options");
    ASSERT_TRUE(options);
    harness::bringToFront(options);
    Click(GetDlgItem(options, IDC_OPT_ALARM));
    HWND dlg = harness::waitDialog(process_.pid(), "Alarm");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), options);
    Tick(GetDlgItem(dlg, IDC_ALARM_SUN));
    accept(dlg);
    // Back in the options, which still keep the note from the keyboard and the mouse.
    EXPECT_TRUE(IsWindow(options));
    EXPECT_FALSE(IsWindowEnabled(note));
    harness::bringToFront(options);
    harness::keyPress(VK_ESCAPE);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(options); }));
    EXPECT_TRUE(IsWindowEnabled(note));
    command(IDM_SAVE);
    const NoteContent saved = ParsedFile("mla00000.mla");
    ASSERT_TRUE(saved.alarm);
    EXPECT_EQ(saved.alarm->weekdays, 64);
}

TEST_F(MemlaRing, BrowseChoosesAFileInLowerCase) {
    const std::string dir = harness::scratchDir("memla-browse");
    ASSERT_TRUE(harness::writeFile(dir + "\\Ring.wav", "RIFF"));
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    HWND dlg = openAlarmDialog(note);
    ASSERT_TRUE(dlg);
    ClickBox(GetDlgItem(dlg, IDC_ALARM_SOUND));
    // The field's folder is where the file dialog starts.
    SetText(GetDlgItem(dlg, IDC_ALARM_SOUND_FILE), dir + "\\none.wav");
    Click(GetDlgItem(dlg, IDC_ALARM_SOUND_BROWSE));
    HWND open = harness::waitDialog(process_.pid(), "Select Wave File");
    ASSERT_TRUE(open);
    harness::bringToFront(open);
    harness::pumpFor(300);
    harness::typeText("Ring.wav");
    harness::keyPress(VK_RETURN);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(open); }));
    std::string want = dir + "\\ring.wav";
    CharLowerA(want.data());
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, IDC_ALARM_SOUND_FILE)), want);
    // The program's Browse, given up: the field stays as it was.
    Click(GetDlgItem(dlg, IDC_ALARM_PROGRAM_BROWSE));
    open = harness::waitDialog(process_.pid(), "Select Executable File");
    ASSERT_TRUE(open);
    harness::bringToFront(open);
    harness::keyPress(VK_ESCAPE);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(open); }));
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, IDC_ALARM_PROGRAM)), "");
    harness::keyPress(VK_ESCAPE);
}

// --- Ringing ---------------------------------------------------------------------------

// The real 60-second timer, with nothing posted: an alarm set a minute ahead
// rings on time; one of the minute the pad started in rings late and says so.
TEST_F(MemlaRing, TheTimerRingsAlarmsOnTimeAndLate) {
    roomInMinute(5);
    const WallMinute now = NowMinute();
    WriteNote("mla00000.mla", NoteWithAlarm(100, "Ahead", AlarmAt(now + 1)));
    WriteNote("mla00001.mla", NoteWithAlarm(600, "Now", AlarmAt(now)));
    ASSERT_TRUE(start());
    HWND ahead = noteTitled("Ahead");
    HWND late = noteTitled("Now");
    ASSERT_TRUE(ahead && late);
    HWND box = waitBoxes(ahead, 1, 130000);
    ASSERT_TRUE(box);
    EXPECT_GE(NowMinute(), now + 1);
    const std::string today = DateTimeText(Now());
    EXPECT_EQ(harness::windowText(GetDlgItem(box, IDC_NOTIFY_TITLE)), "Ahead");
    EXPECT_EQ(harness::windowText(GetDlgItem(box, IDC_NOTIFY_DATE)), today.substr(0, 10));
    EXPECT_EQ(harness::windowText(GetDlgItem(box, IDC_NOTIFY_TIME)).size(), 8u);
    EXPECT_EQ(TextOf(GetDlgItem(box, IDC_NOTIFY_TEXT)), "Ahead is due\r\n");
    EXPECT_EQ(harness::windowText(GetDlgItem(box, IDC_NOTIFY_MINUTES)), "5");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, IDC_NOTIFY_MISSED)));
    // In the middle of the screen.
    const RECT r = harness::windowRect(box);
    EXPECT_LE(abs((r.left + r.right) / 2 - Screen().width / 2), 1);
    EXPECT_LE(abs((r.top + r.bottom) / 2 - Screen().height / 2), 1);

    HWND missed = waitBoxes(late, 1);
    ASSERT_TRUE(missed);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(missed, IDC_NOTIFY_MISSED)));
    EXPECT_EQ(harness::windowText(GetDlgItem(missed, IDC_NOTIFY_MISSED)),
              "Missed: it was due " + DateTimeText(FromWallMinute(now)).substr(0, 10) + " at " +
                  ClockText(FromWallMinute(now)) + ".");
    harness::bringToFront(missed);
    harness::pumpFor(500);
    harness::screenshot("memla_notification");

    // The message loop gives each box its keys: Enter is "&Thanks".
    for (HWND b : {missed, box}) {
        harness::bringToFront(b);
        harness::keyPress(VK_RETURN);
        EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(b); }));
    }
}

TEST_F(MemlaRing, TwoChecksInOneMinuteRingOnce) {
    roomInMinute(10);
    WriteNote("mla00000.mla", NoteWithAlarm(300, "Due", AlarmAt(NowMinute())));
    ASSERT_TRUE(start());
    HWND note = noteTitled("Due");
    ASSERT_TRUE(note);
    checkNow();
    HWND box = waitBoxes(note, 1);
    ASSERT_TRUE(box);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, IDC_NOTIFY_MISSED)));  // on time
    checkNow();
    checkNow();
    harness::pumpFor(300);
    EXPECT_EQ(boxesOf(note).size(), 1u);
    // Esc and the like leave the box open.
    harness::bringToFront(box);
    harness::keyPress(VK_ESCAPE);
    harness::pumpFor(200);
    EXPECT_TRUE(IsWindow(box));
}

TEST_F(MemlaRing, AnAlarmStartsItsProgramWithItsArguments) {
    roomInMinute(10);
    AlarmRecord alarm = AlarmAt(NowMinute());
    alarm.notification = false;
    alarm.execute = true;
    alarm.program = "\"" + harness::selfPath() + "\" --touch " + ranFile();
    ASSERT_TRUE(ProgramFits(alarm.program)) << alarm.program;
    alarm.sound = true;
    alarm.soundFile = "c:\\no\\such.wav";  // the default sound, or nothing without a sound device
    WriteNote("mla00000.mla", NoteWithAlarm(300, "Run", alarm));
    ASSERT_TRUE(start());
    checkNow();
    EXPECT_TRUE(harness::waitUntil([&] { return harness::fileExists(ranFile()); }, 15000));
    EXPECT_EQ(ReadAll(ranFile()), "rang");
    EXPECT_TRUE(boxesOf(noteTitled("Run")).empty());
}

TEST_F(MemlaRing, AOneTimeAlarmRingsOnceAndItsMarkGoes) {
    roomInMinute(10);
    AlarmRecord alarm = AlarmAt(NowMinute());
    alarm.oneTime = true;
    WriteNote("mla00000.mla", NoteWithAlarm(300, "Once", alarm));
    ASSERT_TRUE(start());
    HWND note = noteTitled("Once");
    ASSERT_TRUE(note);
    auto markShows = [&] { return MarkShows(note); };
    EXPECT_TRUE(harness::waitUntil(markShows));
    checkNow();
    HWND box = waitBoxes(note, 1);
    ASSERT_TRUE(box);
    EXPECT_TRUE(harness::waitUntil([&] { return !markShows(); }));
    command(IDM_SAVE);
    const NoteContent saved = ParsedFile("mla00000.mla");
    ASSERT_TRUE(saved.alarm);
    EXPECT_FALSE(saved.alarm->use);

    // A note destroyed with its box open takes the box with it.
    PostMessageA(note, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(box) && !IsWindow(note); }));
    EXPECT_FALSE(harness::fileExists(NotePath("mla00000.mla")));
}

// Two notes ring at one minute. A sleeps 2 minutes, C 1 minute. A minute
// later A's alarm, moved on by the dialog, rings and is thanked, which takes
// A's snooze copy away, and C's copy rings and sleeps again from its own
// time. At the third minute only C rings.
TEST_F(MemlaRing, SleepMakesASnoozeCopyAndThanksTakesItAway) {
    roomInMinute(25);
    const WallMinute t = NowMinute();
    WriteNote("mla00000.mla", NoteWithAlarm(100, "A", AlarmAt(t)));
    WriteNote("mla00001.mla", NoteWithAlarm(600, "C", AlarmAt(t)));
    ASSERT_TRUE(start());
    HWND a = noteTitled("A");
    HWND c = noteTitled("C");
    ASSERT_TRUE(a && c);
    checkNow();
    HWND a1 = waitBoxes(a, 1);
    HWND c1 = waitBoxes(c, 1);
    ASSERT_TRUE(a1 && c1);
    // No number, or 0: nothing happens.
    for (const char* nothing : {"0", ""}) {
        sleep(a1, nothing);
        harness::pumpFor(200);
        EXPECT_TRUE(IsWindow(a1)) << nothing;
    }
    sleep(a1, "2");
    sleep(c1, "1");
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(a1) && !IsWindow(c1); }));
    // A's alarm itself moves to the next minute.
    HWND dlg = openAlarmDialog(a);
    ASSERT_TRUE(dlg);
    SelectEntry(GetDlgItem(dlg, IDC_ALARM_MINUTE), FromWallMinute(t + 1).minute);
    Click(GetDlgItem(dlg, IDC_ALARM_ACCEPT));
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); }));
    ASSERT_EQ(NowMinute(), t) << "the minute ran out before the test was ready";

    waitForMinute(t + 1);
    checkNow();
    HWND a2 = waitBoxes(a, 1);
    HWND c2 = waitBoxes(c, 1);
    ASSERT_TRUE(a2 && c2);
    harness::bringToFront(a2);
    Click(GetDlgItem(a2, IDC_NOTIFY_THANKS));
    sleep(c2, "1");
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(a2) && !IsWindow(c2); }));

    waitForMinute(t + 2);
    checkNow();
    HWND c3 = waitBoxes(c, 1);
    ASSERT_TRUE(c3);
    // Checked in the same pass as C: A's copy, had it stayed, would have rung too.
    harness::pumpFor(300);
    EXPECT_TRUE(boxesOf(a).empty());
}

}  // namespace

int main(int argc, char** argv) {
    // As the program of an alarm: leaves a file to show that it ran, with its arguments.
    if (argc == 3 && strcmp(argv[1], "--touch") == 0) return harness::writeFile(argv[2], "rang") ? 0 : 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
