/*
 * Carries an alarm from the minute check to the user's answer. CheckAlarms compares a note's alarm
 * and snooze copy with the span and hands a match to RingNote, which starts the sound, the program
 * and a modeless box. The box looks its note up again through NoteOf, and its buttons write back
 * to the NoteState: Sleep sets the snooze copy that later checks read, Thanks clears it.
 * NoteState::notification links the two, and OfferToNotificationBoxes uses it to find the open
 * boxes.
 */
#include "alarm_ring.h"

#include <mmsystem.h>

#include <string>

#include "memla_ids.h"
#include "note_window.h"
#include "pad_window.h"
#include "win_guards.h"
#include "window_plumbing.h"

extern "C" INT_PTR CALLBACK NOTIFYPROC(HWND box, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

constexpr UINT kDefaultSleepMinutes = 5;

struct NotifyParams {
    HWND note;
    LocalTime now;
    std::optional<LocalTime> missedDue;  // when the check came after the alarm's minute
};

struct NotifyState {
    // Copies the handle and not the pointer, since RingNote's NotifyParams is a local that ends
    // soon after the box is made.
    explicit NotifyState(LPARAM params) : note(reinterpret_cast<const NotifyParams*>(params)->note) {}
    HWND note;
    HWND previousActive = nullptr;  // activated again when the box goes
};

// --- The notification box ---------------------------------------------------------

BOOL Notify_OnInitDialog(HWND box, const NotifyParams& p) {
    const NoteState* n = NoteOf(p.note);
    if (!n) return FALSE;
    RECT r{};
    GetWindowRect(box, &r);
    SetWindowPos(box, nullptr, (n->pad.screen.width - (r.right - r.left)) / 2,
                 (n->pad.screen.height - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendDlgItemMessageA(box, IDC_NOTIFY_TEXT, WM_SETFONT, reinterpret_cast<WPARAM>(n->pad.font.get()), FALSE);
    // Zero lifts the edit control to its largest limit; it does not forbid text.
    SendDlgItemMessageA(box, IDC_NOTIFY_TEXT, EM_LIMITTEXT, 0, 0);
    SetDlgItemTextA(box, IDC_NOTIFY_TEXT, NoteText(*n).c_str());
    SetDlgItemInt(box, IDC_NOTIFY_MINUTES, kDefaultSleepMinutes, FALSE);
    SetDlgItemTextA(box, IDC_NOTIFY_TITLE, n->title.c_str());
    const std::string when = DateTimeText(p.now);
    // The text has fixed columns: 0 to 9 hold the date, 11 to 18 the time, and column 10 between
    // them is skipped.
    SetDlgItemTextA(box, IDC_NOTIFY_DATE, when.substr(0, 10).c_str());
    SetDlgItemTextA(box, IDC_NOTIFY_TIME, when.substr(11, 8).c_str());
    if (p.missedDue) {
        const std::string due = "Missed: it was due " + DateTimeText(*p.missedDue).substr(0, 10) + " at " +
                                ClockText(*p.missedDue) + ".";
        SetDlgItemTextA(box, IDC_NOTIFY_MISSED, due.c_str());
    } else {
        ShowWindow(GetDlgItem(box, IDC_NOTIFY_MISSED), SW_HIDE);
    }
    // Not the text, which would come up all selected: Enter says thanks.
    SetFocus(GetDlgItem(box, IDC_NOTIFY_THANKS));
    return FALSE;
}

void Notify_OnShowWindow(HWND box, NotifyState& s, bool shown) {
    if (shown) {
        HWND active = GetForegroundWindow();
        s.previousActive = active != box ? active : nullptr;
    } else if (s.previousActive && IsWindow(s.previousActive)) {
        SetForegroundWindow(s.previousActive);
    }
}

// The link is cleared when it still names this box, so an older box does not cut off a newer one.
// Hiding comes before destroying because it sends the WM_SHOWWINDOW that hands activation back to
// the earlier window.
void CloseBox(HWND box, const NotifyState& s) {
    if (NoteState* n = NoteOf(s.note); n && n->notification == box) n->notification = nullptr;
    ShowWindow(box, SW_HIDE);
    DestroyWindow(box);
}

// An empty, unreadable or zero minute count leaves the box open and the snooze as it was. The
// alarm record itself is not changed, just the copy beside it.
void Notify_OnSleep(HWND box, const NotifyState& s) {
    BOOL number = FALSE;
    const UINT minutes = GetDlgItemInt(box, IDC_NOTIFY_MINUTES, &number, FALSE);
    NoteState* n = NoteOf(s.note);
    if (!number || minutes == 0 || !n || (!n->snooze && !n->alarm)) return;
    // Moved on from the alarm's own time, or from the copy's on a later Sleep.
    n->snooze = Snoozed(n->snooze ? *n->snooze : *n->alarm, minutes);
    CloseBox(box, s);
}

void Notify_OnThanks(HWND box, const NotifyState& s) {
    if (NoteState* n = NoteOf(s.note)) n->snooze.reset();
    CloseBox(box, s);
}

INT_PTR Notify_Dispatch(NotifyState& s, HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return Notify_OnInitDialog(box, *reinterpret_cast<const NotifyParams*>(lParam));
    case WM_SHOWWINDOW: Notify_OnShowWindow(box, s, wParam != FALSE); return FALSE;
    case WM_COMMAND:
        // Esc and everything else leave the box as it is.
        if (LOWORD(wParam) == IDC_NOTIFY_SLEEP) Notify_OnSleep(box, s);
        if (LOWORD(wParam) == IDC_NOTIFY_THANKS || LOWORD(wParam) == IDOK) Notify_OnThanks(box, s);
        return TRUE;
    default: return FALSE;
    }
}

// --- Ringing ------------------------------------------------------------------------

void StartProgram(const std::string& commandLine) {
    if (commandLine.empty()) return;
    // CreateProcessA takes a writable buffer, so it gets a copy and the alarm's record stays as it
    // is.
    std::string line = commandLine;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNOACTIVATE;
    PROCESS_INFORMATION pi{};
    ErrorModeGuard quiet;
    // A program that will not start is let be: the rest of the alarm still rings.
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

// Needs n.alarm to be set, which CheckAlarms has made sure of. The sound plays asynchronously, so
// the program and the box do not wait for it to end.
void RingNote(HINSTANCE instance, HWND note, NoteState& n, const LocalTime& now, std::optional<LocalTime> missedDue) {
    // The alarm's own settings, also when its snooze copy matched.
    const AlarmRecord& a = *n.alarm;
    if (a.oneTime) NoteAlarmChanged(note, n);  // disarmed: its mark goes
    if (a.sound) {
        PlaySoundA(a.soundFile.c_str(), nullptr, SND_ASYNC | SND_FILENAME);
    } else {
        MessageBeep(MB_OK);
    }
    if (a.execute) StartProgram(a.program);
    if (a.notification) {
        // A local is enough: CreateDialogParamA sends WM_INITDIALOG, which reads it, before it
        // returns.
        NotifyParams params{note, now, missedDue};
        if (HWND box = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_NOTIFY), note, NOTIFYPROC,
                                          reinterpret_cast<LPARAM>(&params)))
            n.notification = box;
    }
}

}  // namespace

extern "C" INT_PTR CALLBACK NOTIFYPROC(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<NotifyState, Notify_Dispatch, DialogKind::Modeless>(box, msg, wParam, lParam);
}

LocalTime LocalNow() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return LocalTime{st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond};
}

void CheckAlarms(HINSTANCE instance, const std::vector<HWND>& notes, const CheckSpan& span, const LocalTime& now) {
    const std::vector<HWND> list = notes;  // ringing may change the pad's list
    for (HWND note : list) {
        NoteState* n = NoteOf(note);
        if (!n || !n->alarm) continue;
        const std::optional<WallMinute> at = CheckNoteAlarm(*n->alarm, n->snooze ? &*n->snooze : nullptr, span);
        if (!at) continue;
        std::optional<LocalTime> missed;
        // A check at 7:03 for an alarm due at 7:00 passes 7:00 on as missed; a check still within
        // 7:00 passes nothing, and the box hides that line.
        if (*at < ToWallMinute(now)) missed = FromWallMinute(*at);
        RingNote(instance, note, *n, now, missed);
    }
}

// True means a box has already handled the message, so the loop must not translate or dispatch it
// again.
bool OfferToNotificationBoxes(MSG& msg, const std::vector<HWND>& notes) {
    for (HWND note : notes) {
        const NoteState* n = NoteOf(note);
        if (n && n->notification && IsWindow(n->notification) && IsDialogMessageA(n->notification, &msg)) return true;
    }
    return false;
}
