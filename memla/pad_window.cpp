/*
 * Runs the main window, which owns the note windows and everything they share: font, colours,
 * caption metrics, alarm mark and notes directory. PadState::notes lists the living notes;
 * Pad_NewNote adds to it, and a note takes itself out through PadForgetNote. Creation fills the
 * shared state first and loads the note files last, with the notes kept hidden until the pad is
 * sized on screen. Commands, the alarm timer and font changes then work through that list. Closing
 * writes the settings and destroys the pad, which takes the notes with it.
 */
#include "pad_window.h"

#include <algorithm>

#include "about_dialog.h"
#include "alarm_ring.h"
#include "app_plumbing.h"
#include "font_chooser.h"
#include "memla_ids.h"
#include "note_store.h"
#include "note_window.h"
#include "suite.h"
#include "window_plumbing.h"

namespace {

constexpr UINT_PTR kAlarmTimer = 100;
constexpr UINT kAlarmPeriodMs = 60000;

RECT ToRect(const Box& b) { return RECT{b.left, b.top, b.right, b.bottom}; }
Box ToBox(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

void MakeFont(PadState& s) {
    LOGFONTA lf{};
    lf.lfHeight = s.settings.fontHeight;
    lf.lfWeight = s.settings.fontWeight;
    CopyText(lf.lfFaceName, s.settings.fontFace.c_str());
    // The description is kept beside the font so that the font chooser can start from what is in
    // use.
    s.fontDescription = lf;
    s.font.reset(CreateFontIndirectA(&lf));
}

// --- Notes ----------------------------------------------------------------------

// Makes one note: a new one (path null), or one read from its file while loading.
void Pad_NewNote(HWND hwnd, PadState& s, const std::string* path, const NoteContent* content) {
    if (!s.loading && GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
    // The place follows the number of notes now open, so destroying one makes a later note reuse
    // an earlier place in the cascade.
    const Point place = NewNotePlace(static_cast<int>(s.notes.size()), GetSystemMetrics(SM_CYCAPTION), s.screen);
    const Size size = NoteSize(0, s.screen);
    // The parameters may live on the stack, because CreateWindowEx runs the note's WM_CREATE,
    // which copies what it needs, before it returns.
    NoteCreateParams params;
    params.pad = &s;
    params.path = path;
    params.content = content;
    HWND note = CreateWindowExA(0, kNoteClass, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, place.x, place.y, size.width,
                                size.height, hwnd, nullptr, s.instance, &params);
    if (!note) {
        // A note that could not reserve a file has already told the user, so a second message is
        // left out.
        if (!params.reported)
            MessageBoxA(hwnd, "Not enough memory to create new note!", "Allocation Error", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Listed only once creation has succeeded; a note that failed on the way never enters the
    // list.
    s.notes.push_back(note);
    if (s.loading) return;  // shown with the pad
    ShowWindow(note, SW_SHOW);
    // The reserved file holds a note at once, never an empty file.
    SaveNote(note);
    // Posted rather than sent: the options dialog is modal, and sending would hold this function
    // until the user closed it.
    if (s.settings.preset) PostMessageA(note, WM_SYSCOMMAND, IDM_NOTE_OPTIONS, 0);
}

void LoadNotes(HWND hwnd, PadState& s) {
    // While set, Pad_NewNote neither activates the pad nor shows, saves or opens options for a
    // note, so loading leaves the files as they are.
    s.loading = true;
    for (const std::string& path : ListNoteFiles(s.notesDir)) {
        std::string bytes;
        NoteContent content;
        // A file that cannot be read, or is not a note, gets no window and stays as it is.
        if (!ReadWholeFile(path, &bytes) || !ParseNote(bytes, &content)) continue;
        // The pointers are to locals of this turn of the loop, which is long enough since the note
        // copies both during creation.
        Pad_NewNote(hwnd, s, &path, &content);
    }
    s.loading = false;
}

bool SaveAllNotes(const PadState& s) {
    bool all = true;
    // SaveNote stands on the left of && so that a failure does not keep the remaining notes from
    // being saved. An unchanged note counts as saved without a write.
    for (HWND note : s.notes) all = SaveNote(note) && all;
    return all;
}

void Pad_OnSave(HWND hwnd, const PadState& s) {
    if (!SaveAllNotes(s))
        MessageBoxA(hwnd, "Some notes could not be written; their files keep what they held before.", "Error",
                    MB_OK | MB_ICONEXCLAMATION);
}

void Pad_OnArrange(HWND hwnd, const PadState& s) {
    // Sizes, places and s.notes share one index, so the list must not change between measuring and
    // moving.
    std::vector<Size> sizes;
    for (HWND note : s.notes) {
        RECT r{};
        GetWindowRect(note, &r);
        sizes.push_back({r.right - r.left, r.bottom - r.top});
    }
    RECT pad{};
    GetWindowRect(hwnd, &pad);
    const ArrangeMetrics m{GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXSIZEFRAME),
                           GetSystemMetrics(SM_CYSIZEFRAME)};
    const std::vector<Point> places = ArrangePlaces(ToBox(pad), sizes, m, s.screen);
    // A note that moves gets WM_MOVE and schedules its own save, so the new places reach the files
    // without further work here.
    for (size_t i = 0; i < places.size(); ++i)
        SetWindowPos(s.notes[i], nullptr, places[i].x, places[i].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Pad_OnFont(HWND hwnd, PadState& s) {
    // The chooser works on copies. Cancelling, or a font that cannot be made, leaves the font,
    // colour and settings as they were.
    LOGFONTA lf = s.fontDescription;
    COLORREF colour = s.textColour;
    if (!ChooseSuiteFont(hwnd, lf, &colour)) return;
    GdiObject<HFONT> font(CreateFontIndirectA(&lf));
    if (!font.get()) return;
    s.fontDescription = lf;
    // The colour must be set before the notes take the font, because their redraw asks the pad for
    // textColour. The settings are changed only in memory here and are written when the pad ends.
    s.textColour = colour;
    s.settings.fontHeight = lf.lfHeight;
    s.settings.fontWeight = lf.lfWeight;
    s.settings.fontFace = lf.lfFaceName;
    s.settings.fontColour = Rgb{GetRValue(s.textColour), GetGValue(s.textColour), GetBValue(s.textColour)};
    // Every note takes the new font before the old one goes.
    for (HWND note : s.notes) SetNoteFont(note, font.get());
    // WM_SETFONT does not hand over ownership, so the edit controls only borrow the font, and the
    // pad has to keep it for as long as they use it.
    s.font = std::move(font);
}

void Pad_OnPreset(HWND hwnd, PadState& s) {
    s.settings.preset = !s.settings.preset;
    CheckMenuItem(GetMenu(hwnd), IDM_PRESET, MF_BYCOMMAND | (s.settings.preset ? MF_CHECKED : MF_UNCHECKED));
}

// Ctrl+O and Ctrl+A reach the pad whatever has the focus; they belong to the active note.
void Pad_PassToNote(HWND hwnd, const PadState& s, UINT command) {
    HWND active = GetActiveWindow();
    // The active window may also be the pad or a dialog, which must not get a note's command; only
    // a window found in the list does. It arrives as WM_SYSCOMMAND, the same way as from the
    // note's own system menu.
    if (active && active != hwnd && std::find(s.notes.begin(), s.notes.end(), active) != s.notes.end())
        SendMessageA(active, WM_SYSCOMMAND, command, 0);
}

// --- Ending -----------------------------------------------------------------------

void WriteSettings(HWND hwnd, PadState& s) {
    // Both values come from the live window, so this has to run before DestroyWindow.
    s.settings.iconic = IsIconic(hwnd) != FALSE;
    s.settings.winpos = ToBox(RestoredFrameRect(hwnd));
    WritePadSettings(s.settings);
}

// Exit, the close command, and the end of the session: the settings, then the
// notes, which save their files as their windows go with the pad.
void Pad_End(HWND hwnd, PadState& s) {
    WriteSettings(hwnd, s);
    DestroyWindow(hwnd);
}

// --- Suite message ------------------------------------------------------------------

LRESULT Pad_OnSuite(HWND hwnd, WPARAM code, LPARAM lParam) {
    switch (code) {
    case UMC_DESCRIBE: RestartRecordDescribe(lParam, RestoredFrameRect(hwnd)); return 0;
    case UMC_APP_TYPE: return APP_MEMLA;
    default: return 0;  // UMC_PING and everything else
    }
}

// --- Handlers -------------------------------------------------------------------------

LRESULT Pad_OnCreate(HWND hwnd, PadState& s) {
    // A whole icon whose picture fills its upper-left 16 by 16 pixels; the rest is clear.
    s.alarmMark.reset(static_cast<HICON>(
        LoadImageA(s.instance, MAKEINTRESOURCEA(IDI_ALARM_MARK), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    // Measured once for all notes, which read it whenever they draw the alarm mark.
    s.caption = CaptionMetrics{GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXFIXEDFRAME),
                               GetSystemMetrics(SM_CYFIXEDFRAME), GetSystemMetrics(SM_CXSIZE)};
    // The settings come first because the pad's place, the menu check, the font and the text
    // colour below are all made from them.
    s.settings = ReadPadSettings();
    if (s.settings.winpos) {
        const RECT r = ToRect(ApplyWinpos(*s.settings.winpos, s.screen));
        // This can send WM_SIZE while the pad is still being created, which shows nothing because
        // the note list is empty.
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CheckMenuItem(GetMenu(hwnd), IDM_PRESET, MF_BYCOMMAND | (s.settings.preset ? MF_CHECKED : MF_UNCHECKED));
    MakeFont(s);
    s.textColour = RGB(s.settings.fontColour.red, s.settings.fontColour.green, s.settings.fontColour.blue);
    s.alarmTimer = SetTimer(hwnd, kAlarmTimer, kAlarmPeriodMs, nullptr) != 0;
    // Going without a timer costs only the alarms, so the pad warns and carries on.
    if (!s.alarmTimer)
        MessageBoxA(hwnd,
                    "Memla was unable to create a timer, therefore you will not be able to set alarms in your notes.",
                    "Warning", MB_OK | MB_ICONEXCLAMATION);
    // The first check looks back to the minute the program started in.
    s.lastCheck = ToWallMinute(LocalNow()) - 1;
    if (!NotesDirectory(&s.notesDir)) {
        MessageBoxA(hwnd, "The Windows directory has too long a name for Memla's notes.", "Error",
                    MB_OK | MB_ICONEXCLAMATION);
        // Returning -1 from WM_CREATE makes window creation fail, and CreatePad then returns null.
        return -1;
    }
    // Loading stays last: each note takes the pad's font and screen size while it is being
    // created, and its files are looked for in notesDir.
    LoadNotes(hwnd, s);
    return 0;
}

// Every minute since the last check rings once, whatever the timer did.
void Pad_OnAlarmTimer(PadState& s) {
    // The clock is read once, so the span and the time given to CheckAlarms agree even when the
    // minute turns between the two calls.
    const LocalTime now = LocalNow();
    const CheckSpan span = NextCheck(&s.lastCheck, ToWallMinute(now));
    if (!span.empty()) CheckAlarms(s.instance, s.notes, span, now);
}

void Pad_OnSize(const PadState& s, WPARAM kind) {
    // Loaded notes first appear here, when the pad is shown. If it starts minimized, they stay
    // hidden until it is restored.
    if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED) return;
    // Shown without activation, so the notes do not take the focus from the pad one after another.
    for (HWND note : s.notes) ShowWindow(note, SW_SHOWNOACTIVATE);
}

void Pad_OnCommand(HWND hwnd, PadState& s, UINT id) {
    switch (id) {
    case IDM_NEW: Pad_NewNote(hwnd, s, nullptr, nullptr); break;
    case IDM_SAVE: Pad_OnSave(hwnd, s); break;
    case IDM_ARRANGE: Pad_OnArrange(hwnd, s); break;
    case IDM_PRESET: Pad_OnPreset(hwnd, s); break;
    case IDM_FONT: Pad_OnFont(hwnd, s); break;
    // Exit posts WM_CLOSE and so ends by the same path as the close box.
    case IDM_EXIT: PostMessageA(hwnd, WM_CLOSE, 0, 0); break;
    case IDM_CONTENTS:
    case IDM_ABOUT: RunAboutBox(s.instance, hwnd); break;
    case IDM_NOTE_OPTIONS:
    case IDM_NOTE_ALARM: Pad_PassToNote(hwnd, s, id); break;
    }
}

LRESULT Pad_Dispatch(PadState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A zero g_suiteMessage must match nothing, or WM_NULL, which is 0, would be taken for the
    // suite's message. Its value is known only at run time, so it cannot be a case label below.
    if (g_suiteMessage && msg == g_suiteMessage) return Pad_OnSuite(hwnd, wParam, lParam);
    switch (msg) {
    case WM_CREATE: return Pad_OnCreate(hwnd, s);
    case WM_SIZE: Pad_OnSize(s, wParam); return 0;
    case WM_TIMER:
        if (wParam == kAlarmTimer) Pad_OnAlarmTimer(s);
        return 0;
    case WM_COMMAND: Pad_OnCommand(hwnd, s, LOWORD(wParam)); return 0;
    case WM_SYSCOMMAND:
        if (wParam == IDM_ABOUT) {
            RunAboutBox(s.instance, hwnd);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CLOSE: Pad_End(hwnd, s); return 0;
    case WM_ENDSESSION:
        // A false wParam means the session goes on after all. When it is true, Windows may end the
        // process once this returns, so the settings and notes are written right here.
        if (wParam) Pad_End(hwnd, s);
        return 0;
    case WM_DESTROY:
        if (s.alarmTimer) KillTimer(hwnd, kAlarmTimer);
        // Ends the message loop; without it the process would go on with no window.
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

// The screen is measured once per run. Note sizes, and the thousandths in which notes save their
// places, are all worked out from this one measurement, so they stay consistent with each other.
PadState::PadState(const CREATESTRUCTA& cs)
    : instance(cs.hInstance),
      yellow(cs.lpCreateParams ? static_cast<const PadCreateParams*>(cs.lpCreateParams)->yellow : nullptr),
      screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)} {}

extern "C" LRESULT CALLBACK MEMLAPADPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<PadState, Pad_Dispatch>(hwnd, msg, wParam, lParam);
}

bool RegisterMemlaClasses(HINSTANCE instance, HBRUSH yellow) {
    WindowClassSpec pad;
    pad.name = kPadClass;
    pad.proc = MEMLAPADPROC;
    pad.style = CS_HREDRAW | CS_VREDRAW;
    pad.icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MEMLA));
    pad.background = yellow;
    WindowClassSpec note;
    note.name = kNoteClass;
    note.proc = MEMLAPROC;
    note.style = 0;
    // Room for one pointer in every note window, matching the offset 0 that MEMLAPROC and NoteOf
    // pass to the window-state templates.
    note.extraBytes = sizeof(NoteState*);
    note.background = yellow;
    return RegisterWindowClass(instance, pad) && RegisterWindowClass(instance, note);
}

HWND CreatePad(HINSTANCE instance, const PadCreateParams& params) {
    // Measured apart from PadState::screen, which does not exist until the window is being
    // created.
    const ScreenSize screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const Box box = PadCreationBox(screen);
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MEMLA_MENU));
    HWND pad = CreateWindowExA(0, kPadClass, kPadCaption, WS_OVERLAPPEDWINDOW, box.left, box.top, box.width(),
                               box.height(), nullptr, menu, instance, const_cast<PadCreateParams*>(&params));
    // A window that was made owns its menu and frees it; without a window the menu has to be freed
    // here.
    if (!pad && menu) DestroyMenu(menu);
    return pad;
}

void ShowPad(HWND pad, int show) {
    const PadState* s = PadOf(pad);
    // A pad that was minimized when its settings were last written starts minimized, whatever
    // `show` asks for.
    ShowWindow(pad, s && s->settings.iconic ? SW_SHOWMINIMIZED : show);
    UpdateWindow(pad);
}

PadState* PadOf(HWND pad) { return WindowStateOf<PadState>(pad); }

bool PadPreTranslate(MSG& msg, void* pad) {
    // `pad` has to be a PadState pointer, not a window handle; the untyped parameter lets the
    // compiler accept either.
    return OfferToNotificationBoxes(msg, static_cast<const PadState*>(pad)->notes);
}

void PadForgetNote(PadState& pad, HWND note) {
    // Calling this for a note that is not listed changes nothing. That matters because "Destroy
    // note" calls it once directly and again from WM_DESTROY, and a note that failed during
    // creation was never listed.
    pad.notes.erase(std::remove(pad.notes.begin(), pad.notes.end(), note), pad.notes.end());
}
