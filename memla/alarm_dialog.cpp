/*
 * Runs the modal dialog that edits one note's alarm. Opening copies the time and date into working
 * values and disarms the alarm; list and year events then change only those working values, while
 * the check boxes hold their own state until Accept collects everything. Accept writes the record
 * and marks the dialog decided. Cancel, or destruction without a decision, puts the old use flag
 * back. The note is looked up by its window in each step that needs it, because it may be gone by
 * then, and is told after changes to the flag.
 */
#include "alarm_dialog.h"

#include <commdlg.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "alarm_clock.h"
#include "alarm_ring.h"
#include "memla_ids.h"
#include "note_window.h"
#include "suite_facts.h"
#include "window_plumbing.h"

namespace {

// Holds the note's window, not a pointer to its state, so that a note that has gone shows up as a
// null lookup. The working values are needed because a list can have nothing selected while the
// alarm still has an hour or a day.
struct AlarmDialogState {
    explicit AlarmDialogState(LPARAM note) : note(reinterpret_cast<HWND>(note)) {}
    HWND note;
    // Working values while the dialog is open.
    int minute = 0, hour = 0, clockMode = 2, month = 0, day = 1, year = 1994;
    bool usedBefore = false;  // the alarm's use flag when the dialog opened
    bool decided = false;     // Accept or Cancel was chosen
};

AlarmRecord* AlarmOf(const AlarmDialogState& d) {
    NoteState* n = NoteOf(d.note);
    return n && n->alarm ? &*n->alarm : nullptr;
}

bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
void Check(HWND dlg, int id, bool on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dlg, int id, bool on) { EnableWindow(GetDlgItem(dlg, id), on); }

std::string ItemText(HWND dlg, int id) {
    // Starts empty, so a failed read gives an empty string. It has room for one character beyond
    // kAlarmPathMax and the terminator; longer text is cut.
    char text[kAlarmPathMax + 2] = "";
    GetDlgItemTextA(dlg, id, text, sizeof text);
    return text;
}

void FillList(HWND dlg, int id, int count, std::string (*text)(int mode, int index), int mode, int selected) {
    HWND list = GetDlgItem(dlg, id);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // Entry positions are later read back as values, so the lists must keep the order in which
    // entries are added. The temporary string lives until SendMessageA returns.
    for (int i = 0; i < count; ++i) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(mode, i).c_str()));
    // The list was just refilled, so -1 or a position past the end leaves nothing selected.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

std::string Number(int, int index) { return std::to_string(index); }
std::string DayNumber(int, int index) { return std::to_string(index + 1); }
std::string Month(int, int index) { return MonthName(index); }

// Gives -1 (LB_ERR) when nothing is selected, so callers test for it before storing a value.
int Selection(HWND dlg, int id) { return static_cast<int>(SendDlgItemMessageA(dlg, id, LB_GETCURSEL, 0, 0)); }

void FillHours(HWND dlg, const AlarmDialogState& d) {
    FillList(dlg, IDC_ALARM_HOUR, HourEntryCount(d.clockMode), HourEntryText, d.clockMode,
             EntryForHour(d.clockMode, d.hour));
}

// The days of the working month and year; the working day selected when the month has it.
void FillDays(HWND dlg, int month, const AlarmDialogState& d) {
    // The working day is not clamped: 31 finds no entry among April's 30, and is selected again
    // once May is chosen.
    FillList(dlg, IDC_ALARM_DAY, DaysInMonth(month, d.year), DayNumber, 0, d.day - 1);
}

void ShowYear(HWND dlg, int year) {
    char text[16];
    snprintf(text, sizeof text, "%4d", year);
    SetDlgItemTextA(dlg, IDC_ALARM_YEAR, text);
}

void EnableDate(HWND dlg, bool on) {
    for (int id : {IDC_ALARM_MONTH, IDC_ALARM_DAY, IDC_ALARM_YEAR}) Enable(dlg, id, on);
}

BOOL Alarm_OnInitDialog(HWND dlg, AlarmDialogState& d) {
    NoteState* n = NoteOf(d.note);
    if (!n) {
        EndDialog(dlg, 0);
        return FALSE;
    }
    // A new alarm is stored in the note at once, because the later handlers reach it through the
    // note.
    if (!n->alarm) n->alarm = NewAlarm(LocalNow(), GetProfileIntA("intl", "iTime", 1));
    AlarmRecord& a = *n->alarm;
    d.minute = a.minute;
    d.hour = a.hour;
    // A stored mode above 2 has no radio button and opens as 24-hour.
    d.clockMode = a.clockMode <= 2 ? a.clockMode : 2;
    d.month = a.month;
    d.day = a.day;
    d.year = a.year;

    FillList(dlg, IDC_ALARM_MONTH, 12, Month, 0, d.month);
    FillDays(dlg, d.month, d);
    ShowYear(dlg, d.year);
    Check(dlg, IDC_ALARM_DATE, a.specificDate);
    EnableDate(dlg, a.specificDate);
    FillHours(dlg, d);
    // The ids of am, pm and 24-hour must be consecutive in this order; Alarm_OnCommand subtracts
    // to get the mode back.
    CheckRadioButton(dlg, IDC_ALARM_AM, IDC_ALARM_24, IDC_ALARM_AM + d.clockMode);
    FillList(dlg, IDC_ALARM_MINUTE, 60, Number, 0, d.minute);
    // Bit 0 is Monday, so the seven check box ids must run on from IDC_ALARM_MON to Sunday.
    for (int bit = 0; bit < 7; ++bit) Check(dlg, IDC_ALARM_MON + bit, (a.weekdays >> bit) & 1);
    Check(dlg, IDC_ALARM_USE, a.use);
    Check(dlg, IDC_ALARM_ONE_TIME, a.oneTime);
    // The alarm cannot ring while its dialog is open.
    d.usedBefore = a.use;
    // Cleared only after the check box has shown the flag and usedBefore has kept it; any earlier
    // and both would read false.
    a.use = false;
    NoteAlarmChanged(d.note, *n);

    Check(dlg, IDC_ALARM_NOTIFY, a.notification);
    Check(dlg, IDC_ALARM_SOUND, a.sound);
    Check(dlg, IDC_ALARM_EXECUTE, a.execute);
    // This limit holds for typing only; text set by SetDlgItemTextA is not cut by it.
    SendDlgItemMessageA(dlg, IDC_ALARM_SOUND_FILE, EM_LIMITTEXT, kAlarmPathMax, 0);
    SendDlgItemMessageA(dlg, IDC_ALARM_PROGRAM, EM_LIMITTEXT, kAlarmPathMax, 0);
    SetDlgItemTextA(dlg, IDC_ALARM_SOUND_FILE, a.soundFile.c_str());
    SetDlgItemTextA(dlg, IDC_ALARM_PROGRAM, a.program.c_str());
    Enable(dlg, IDC_ALARM_SOUND_FILE, a.sound);
    Enable(dlg, IDC_ALARM_PROGRAM, a.execute);
    return TRUE;
}

// Hour 15 is entry 3 in pm, has no entry in am, and is entry 15 in 24-hour mode; d.hour stays 15
// until another entry is picked.
void Alarm_OnClockMode(HWND dlg, AlarmDialogState& d, int mode) {
    if (mode == d.clockMode) return;
    d.clockMode = mode;
    // The hour stays; out of the shown half of the day, nothing is selected.
    FillHours(dlg, d);
}

void Alarm_OnMonth(HWND dlg, AlarmDialogState& d) {
    const int month = Selection(dlg, IDC_ALARM_MONTH);
    // Choosing the same month again keeps the day list and its selection.
    if (month < 0 || month == d.month) return;
    d.month = month;
    FillDays(dlg, month, d);
}

// A year below the calendar's first, or no number: the working year comes back.
int ReadYear(HWND dlg, const AlarmDialogState& d) {
    const std::string text = ItemText(dlg, IDC_ALARM_YEAR);
    char* end = nullptr;
    const long v = strtol(text.c_str(), &end, 10);
    // The whole field must be a number, so "1994x" is refused. Leading blanks, which ShowYear's
    // padding can produce, are skipped by strtol.
    const bool number = end != text.c_str() && *end == '\0';
    return number && v >= kYearFloor && v <= kYearCeiling ? static_cast<int>(v) : d.year;
}

void Alarm_OnYearDone(HWND dlg, AlarmDialogState& d) {
    const int year = ReadYear(dlg, d);
    // A refused entry also comes back as the working year; writing it again replaces the bad text
    // in the field.
    if (year == d.year) {
        ShowYear(dlg, d.year);
        return;
    }
    d.year = year;
    // The year can change February's length: going from 1996 to 1997 with 29 February leaves 28
    // entries and no selection, while d.day stays 29.
    FillDays(dlg, Selection(dlg, IDC_ALARM_MONTH), d);
}

// The filter pairs of a string resource whose last character divides them.
std::string Filter(HINSTANCE instance, UINT id) {
    char text[256] = "";
    // A missing string loads as length 0 and gives FilterList an empty view. The length is passed
    // on so that the dividing character at the end is included.
    const int n = LoadStringA(instance, id, text, sizeof text);
    return FilterList(std::string_view(text, n > 0 ? static_cast<size_t>(n) : 0));
}

void Alarm_OnBrowse(HWND dlg, const AlarmDialogState& d, bool sound) {
    AlarmRecord* a = AlarmOf(d);
    if (!a) return;
    const int field = sound ? IDC_ALARM_SOUND_FILE : IDC_ALARM_PROGRAM;
    const std::string filter = Filter(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dlg, GWLP_HINSTANCE)),
                                      sound ? IDS_SOUND_FILTER : IDS_PROGRAM_FILTER);
    std::string start = ItemText(dlg, field);
    std::string folder;
    // The folder comes from the text in the field: c:\wav\bell.wav starts the search in c:\wav. A
    // bare name gives no folder and leaves the choice to the system.
    if (start.size() > 3 && start.find_last_of('\\') != std::string::npos) folder = start.substr(0, start.find_last_of('\\'));
    char file[MAX_PATH] = "";
    CopyText(file, (sound ? a->soundFile : a->program).c_str());
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dlg;
    // The structure only points to the filter, folder and file buffers, so these locals must last
    // until GetOpenFileNameA returns.
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = sound ? "Select Wave File" : "Select Executable File";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // Both a cancelled and a failed file dialog end here, with the field and the alarm as they
    // were.
    if (!GetOpenFileNameA(&ofn)) return;
    CharLowerA(file);
    std::string chosen = file;
    // A program in a folder with blanks in its name is quoted, so that the command line starts it.
    if (!sound && chosen.find(' ') != std::string::npos) chosen = "\"" + chosen + "\"";
    // Tested after quoting, so the check sees the text exactly as it would be stored, quotes
    // included.
    const bool fits = sound ? SoundFileFits(chosen) : ProgramFits(chosen);
    if (!fits) {
        MessageBoxA(dlg,
                    sound ? "The sound file's path must have no blanks and at most 143 characters; choose another file."
                          : "The program's path is longer than 143 characters; choose another program.",
                    "Error", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    (sound ? a->soundFile : a->program) = chosen;
    // The field has to show the choice as well, because Alarm_OnAccept stores the field's text.
    SetDlgItemTextA(dlg, field, chosen.c_str());
}

void Alarm_OnAccept(HWND dlg, AlarmDialogState& d) {
    NoteState* n = NoteOf(d.note);
    if (!n || !n->alarm) {
        EndDialog(dlg, IDC_ALARM_CANCEL);
        return;
    }
    const std::string sound = ItemText(dlg, IDC_ALARM_SOUND_FILE);
    // Refusal comes before the first write to the alarm, so the dialog stays open with the alarm
    // still disarmed.
    if (!SoundFileFits(sound)) {
        MessageBoxA(dlg, "The sound file's path must have no blanks; it is one word in the note's file.", "Error",
                    MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dlg, IDC_ALARM_SOUND_FILE));
        return;
    }
    // Enter can accept without the year field losing focus, so EN_KILLFOCUS may not have delivered
    // the last edit.
    d.year = ReadYear(dlg, d);
    AlarmRecord& a = *n->alarm;
    // The loop only adds bits, so the old days must be cleared first.
    a.weekdays = 0;
    for (int bit = 0; bit < 7; ++bit)
        if (Checked(dlg, IDC_ALARM_MON + bit)) a.weekdays |= static_cast<uint8_t>(1u << bit);
    a.use = Checked(dlg, IDC_ALARM_USE);
    a.oneTime = Checked(dlg, IDC_ALARM_ONE_TIME);
    a.specificDate = Checked(dlg, IDC_ALARM_DATE);
    a.notification = Checked(dlg, IDC_ALARM_NOTIFY);
    a.sound = Checked(dlg, IDC_ALARM_SOUND);
    a.execute = Checked(dlg, IDC_ALARM_EXECUTE);
    a.soundFile = sound;
    a.program = ItemText(dlg, IDC_ALARM_PROGRAM);
    // Time and date come from the working values, since the lists may show no selection.
    // ReadYear's upper limit of 32767 keeps a typed year within the 16-bit field.
    a.minute = static_cast<uint8_t>(d.minute);
    a.hour = static_cast<uint8_t>(d.hour);
    a.clockMode = static_cast<uint8_t>(d.clockMode);
    a.month = static_cast<uint8_t>(d.month);
    a.day = static_cast<uint8_t>(d.day);
    a.year = static_cast<int16_t>(d.year);
    NoteAlarmChanged(d.note, *n);
    // Set before the warning below, whose message loop could let the dialog be destroyed;
    // RestoreUse would then overwrite the accepted flag.
    d.decided = true;
    if (a.use && a.weekdays == 0 && !a.specificDate)
        MessageBoxA(dlg, "Alarm will never go off!", "Warning", MB_OK | MB_ICONEXCLAMATION);
    EndDialog(dlg, IDC_ALARM_ACCEPT);
}

// The alarm gets its use flag back: on Cancel, and when the dialog goes with
// its note (the end of the session), so that the note is saved as it was.
void RestoreUse(AlarmDialogState& d) {
    // Makes the restore happen once: after Cancel, the WM_DESTROY that follows finds the matter
    // decided.
    if (d.decided) return;
    d.decided = true;
    if (NoteState* n = NoteOf(d.note); n && n->alarm) {
        n->alarm->use = d.usedBefore;
        NoteAlarmChanged(d.note, *n);
    }
}

void Alarm_OnCancel(HWND dlg, AlarmDialogState& d) {
    RestoreUse(d);
    EndDialog(dlg, IDC_ALARM_CANCEL);
}

INT_PTR Alarm_OnCommand(HWND dlg, AlarmDialogState& d, UINT id, UINT code) {
    switch (id) {
    case IDC_ALARM_HOUR:
        // The same entry means different hours by mode: entry 3 is hour 3 in am and 24-hour mode,
        // but 15 in pm.
        if (code == LBN_SELCHANGE && Selection(dlg, id) >= 0) d.hour = HourFromEntry(d.clockMode, Selection(dlg, id));
        break;
    case IDC_ALARM_MINUTE:
        if (code == LBN_SELCHANGE && Selection(dlg, id) >= 0) d.minute = Selection(dlg, id);
        break;
    case IDC_ALARM_AM:
    case IDC_ALARM_PM:
    case IDC_ALARM_24:
        if (code == BN_CLICKED) Alarm_OnClockMode(dlg, d, static_cast<int>(id - IDC_ALARM_AM));
        break;
    case IDC_ALARM_MONTH:
        if (code == LBN_SELCHANGE) Alarm_OnMonth(dlg, d);
        break;
    case IDC_ALARM_DAY:
        if (code == LBN_SELCHANGE && Selection(dlg, id) >= 0) d.day = Selection(dlg, id) + 1;
        break;
    case IDC_ALARM_YEAR:
        // Waits until the focus leaves, because a half-typed year such as "19" is below the floor
        // and would be replaced.
        if (code == EN_KILLFOCUS) Alarm_OnYearDone(dlg, d);
        break;
    case IDC_ALARM_DATE: EnableDate(dlg, Checked(dlg, id)); break;
    case IDC_ALARM_SOUND: Enable(dlg, IDC_ALARM_SOUND_FILE, Checked(dlg, id)); break;
    case IDC_ALARM_EXECUTE: Enable(dlg, IDC_ALARM_PROGRAM, Checked(dlg, id)); break;
    case IDC_ALARM_SOUND_BROWSE: Alarm_OnBrowse(dlg, d, true); break;
    case IDC_ALARM_PROGRAM_BROWSE: Alarm_OnBrowse(dlg, d, false); break;
    // The dialog manager sends IDOK for Enter and IDCANCEL for Esc, so the keys act like the two
    // buttons.
    case IDOK:
    case IDC_ALARM_ACCEPT: Alarm_OnAccept(dlg, d); break;
    case IDCANCEL:
    case IDC_ALARM_CANCEL: Alarm_OnCancel(dlg, d); break;
    default: return FALSE;
    }
    return TRUE;
}

INT_PTR Alarm_Dispatch(AlarmDialogState& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Alarm_OnInitDialog(dlg, d);
    case WM_COMMAND: return Alarm_OnCommand(dlg, d, LOWORD(wParam), HIWORD(wParam));
    // Also reached when the dialog is destroyed without EndDialog, where no button has restored
    // the flag.
    case WM_DESTROY: RestoreUse(d); return FALSE;
    default: return FALSE;
    }
}

}  // namespace

extern "C" INT_PTR CALLBACK ALARMPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<AlarmDialogState, Alarm_Dispatch>(dlg, msg, wParam, lParam);
}

// Returns only after the dialog has closed; which button ended it is not passed on to the caller.
void RunAlarmDialog(HINSTANCE instance, HWND owner, HWND note) {
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_ALARM), owner, ALARMPROC, reinterpret_cast<LPARAM>(note));
}
