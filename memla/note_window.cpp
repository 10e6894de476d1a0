#include "note_window.h"

#include <stdexcept>

#include "alarm_dialog.h"
#include "memla_ids.h"
#include "note_store.h"
#include "options_dialog.h"
#include "pad_window.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

constexpr int kMargin = 5;
constexpr UINT_PTR kSaveTimer = 1;
// A change is on disk this long after it was made, so that a crash loses
// at most about this much typing.
constexpr UINT kSaveDelayMs = 1000;

// --- Content ---------------------------------------------------------------------

std::string EditText(HWND edit) {
    const int length = GetWindowTextLengthA(edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

NoteContent CurrentContent(HWND hwnd, const NoteState& n) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    NoteContent c;
    c.placeRead = true;
    c.x = KeepThousandths(r.left, n.pad.screen.width, n.placeX);
    c.y = KeepThousandths(r.top, n.pad.screen.height, n.placeY);
    c.sizeStep = n.sizeStep;
    c.title = n.title;
    c.alarm = n.alarm;
    c.text = NoteText(n);
    return c;
}

void ScheduleSave(HWND hwnd, NoteState& n) {
    // The first change starts the wait; later ones do not put it off.
    if (n.saveDue || !n.created) return;
    n.saveDue = SetTimer(hwnd, kSaveTimer, kSaveDelayMs, nullptr) != 0;
}

// The content of a file read at start.
void ApplyContent(HWND hwnd, NoteState& n, const NoteContent& c) {
    if (c.placeRead) {
        SetWindowPos(hwnd, nullptr, FromThousandths(c.x, n.pad.screen.width), FromThousandths(c.y, n.pad.screen.height),
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        n.placeX = c.x;
        n.placeY = c.y;
    } else {
        RECT r{};
        GetWindowRect(hwnd, &r);
        n.placeX = ToThousandths(r.left, n.pad.screen.width);
        n.placeY = ToThousandths(r.top, n.pad.screen.height);
    }
    n.sizeStep = c.sizeStep;
    SendMessageA(hwnd, WM_SETNOTESIZE, static_cast<WPARAM>(n.sizeStep), 0);
    n.title = c.title;
    SetWindowTextA(hwnd, n.title.c_str());
    n.alarm = c.alarm;
    SetWindowTextA(n.edit, c.text.c_str());
}

// The standard system menu cut down to Move, and the note's own commands.
void BuildSystemMenu(HWND hwnd) {
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu) return;
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
        if (GetMenuItemID(menu, i) != SC_MOVE) DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    AppendMenuA(menu, MF_STRING, SC_CLOSE, "Destroy note");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_NOTE_OPTIONS, "Options ...\tctrl-o");
    AppendMenuA(menu, MF_STRING, IDM_NOTE_ALARM, "Alarm ...\tctrl-a");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_NOTE_CUT, "Cut\tctrl-x");
    AppendMenuA(menu, MF_STRING, IDM_NOTE_COPY, "Copy\tctrl-c");
    AppendMenuA(menu, MF_STRING, IDM_NOTE_PASTE, "Paste\tctrl-v");
}

// The alarm mark in the caption bar, while the alarm can ring.
void DrawAlarmMark(HWND hwnd, const NoteState& n) {
    if (!n.alarm || !AlarmIsSet(*n.alarm) || !n.pad.alarmMark.get()) return;
    RECT r{};
    GetWindowRect(hwnd, &r);
    const Point place = AlarmMarkPlace(r.right - r.left, n.pad.caption);
    WindowFrameDC dc(hwnd);
    if (dc.get())
        DrawIconEx(dc, place.x, place.y, n.pad.alarmMark.get(), 0, 0, 0, nullptr, DI_NORMAL);
}

// --- Handlers ----------------------------------------------------------------------

LRESULT Note_OnCreate(HWND hwnd, NoteState& n, const CREATESTRUCTA& cs) {
    auto& params = *static_cast<NoteCreateParams*>(cs.lpCreateParams);
    SetWindowTextA(hwnd, n.title.c_str());
    RECT client{};
    GetClientRect(hwnd, &client);
    n.edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                             kMargin, kMargin, client.right - 2 * kMargin, client.bottom - 2 * kMargin, hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_NOTE_EDIT)), cs.hInstance, nullptr);
    if (!n.edit) return -1;
    SendMessageA(n.edit, WM_SETFONT, reinterpret_cast<WPARAM>(n.pad.font.get()), FALSE);
    // The edit control's first limit is some 30,000 characters, and a longer
    // text given to it is refused whole: the note would come up empty and
    // its next save would lose the file's text.
    SendMessageA(n.edit, EM_LIMITTEXT, 0, 0);

    if (params.path) {
        n.fileName = *params.path;
        if (params.content) ApplyContent(hwnd, n, *params.content);
    } else {
        const Reservation r = ReserveNoteFile(n.pad.notesDir, &n.fileName);
        if (r.result != Reservation::Reserved) {
            MessageBoxA(cs.hwndParent,
                        r.result == Reservation::AllTaken
                            ? "All 65,535 note files (mla00000.mla to mla65534.mla) are taken; destroy a note to make room."
                            : "Memla could not make a file for the new note in the Windows directory.",
                        "Sorry", MB_OK | MB_ICONEXCLAMATION);
            params.reported = true;
            n.fileName.clear();
            return -1;
        }
        n.placeX = ToThousandths(cs.x, n.pad.screen.width);
        n.placeY = ToThousandths(cs.y, n.pad.screen.height);
    }
    BuildSystemMenu(hwnd);
    // A loaded note is as its file has it; a new one's file is still empty.
    if (params.path) n.savedBytes = FormatNote(CurrentContent(hwnd, n));
    n.created = true;
    return 0;
}

// A window with a region of its own gets no frame from an X window manager
// under Wine, so the caption the system draws, and the alarm mark in it, are
// the ones on the screen. The region is the whole window.
void KeepOwnCaption(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (HRGN region = CreateRectRgn(0, 0, r.right - r.left, r.bottom - r.top)) {
        // The window owns the region from here on.
        if (!SetWindowRgn(hwnd, region, TRUE)) DeleteObject(region);
    }
}

void Note_OnSize(HWND hwnd, const NoteState& n, WPARAM kind, int width, int height) {
    if (kind == SIZE_RESTORED) KeepOwnCaption(hwnd);
    if (kind != SIZE_RESTORED || width < 2 * kMargin || height < 2 * kMargin || !n.edit) return;
    MoveWindow(n.edit, kMargin, kMargin, width - 2 * kMargin, height - 2 * kMargin, TRUE);
}

void Note_OnSetNoteSize(HWND hwnd, NoteState& n, WPARAM step) {
    const Size size = NoteSize(static_cast<int>(step), n.pad.screen);
    SetWindowPos(hwnd, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ScheduleSave(hwnd, n);
}

void Note_OnPaint(HWND hwnd, const NoteState& n) {
    DrawAlarmMark(hwnd, n);
    PaintGuard paint(hwnd);
}

// The window system wipes the mark whenever it draws the caption.
LRESULT Note_OnNcPaintOrActivate(HWND hwnd, const NoteState& n, UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProcA(hwnd, msg, wParam, lParam);
    DrawAlarmMark(hwnd, n);
    return result;
}

void Note_OnActivate(HWND hwnd, const NoteState& n, WPARAM state) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    // Keys typed into an activated note go to its text.
    if (LOWORD(state) != WA_INACTIVE && n.edit) SetFocus(n.edit);
}

LRESULT Note_OnCtlColorEdit(HWND hwnd, const NoteState& n, HDC dc, HWND control) {
    if (control != n.edit) return DefWindowProcA(hwnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    SetBkColor(dc, kYellow);
    SetTextColor(dc, n.pad.textColour);
    return reinterpret_cast<LRESULT>(n.pad.yellow);
}

void Note_OnCommand(HWND hwnd, NoteState& n, WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == n.edit && HIWORD(wParam) == EN_CHANGE) ScheduleSave(hwnd, n);
}

void Note_OnTimer(HWND hwnd, NoteState& n, WPARAM id) {
    if (id != kSaveTimer) return;
    KillTimer(hwnd, kSaveTimer);
    n.saveDue = false;
    SaveNote(hwnd);
}

LRESULT Note_OnSysCommand(HWND hwnd, NoteState& n, WPARAM command, LPARAM lParam) {
    switch (command) {
    case IDM_NOTE_OPTIONS: RunOptionsDialog(n.pad.instance, hwnd); return 0;
    case IDM_NOTE_ALARM: RunAlarmDialog(n.pad.instance, hwnd, hwnd); return 0;
    case IDM_NOTE_CUT: SendMessageA(n.edit, WM_CUT, 0, 0); return 0;
    case IDM_NOTE_COPY: SendMessageA(n.edit, WM_COPY, 0, 0); return 0;
    case IDM_NOTE_PASTE: SendMessageA(n.edit, WM_PASTE, 0, 0); return 0;
    }
    if ((command & 0xFFF0) == SC_CLOSE) {
        // "Destroy note": the one way a note's file is deleted.
        n.destroyRequested = true;
        PadForgetNote(n.pad, hwnd);
        DestroyWindow(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, WM_SYSCOMMAND, command, lParam);
}

void Note_OnDestroy(HWND hwnd, NoteState& n) {
    if (n.saveDue) KillTimer(hwnd, kSaveTimer);
    n.saveDue = false;
    PadForgetNote(n.pad, hwnd);
    if (!n.created || n.fileName.empty()) return;
    if (n.destroyRequested) {
        DeleteFileA(n.fileName.c_str());
    } else {
        SaveNote(hwnd);
    }
    n.created = false;
}

LRESULT Note_Dispatch(NoteState& n, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return Note_OnCreate(hwnd, n, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_SIZE: Note_OnSize(hwnd, n, wParam, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_MOVE: ScheduleSave(hwnd, n); return 0;
    case WM_SETNOTESIZE: Note_OnSetNoteSize(hwnd, n, wParam); return 0;
    case WM_PAINT: Note_OnPaint(hwnd, n); return 0;
    case WM_NCPAINT:
    case WM_NCACTIVATE: return Note_OnNcPaintOrActivate(hwnd, n, msg, wParam, lParam);
    case WM_ACTIVATE: Note_OnActivate(hwnd, n, wParam); return 0;
    case WM_CTLCOLOREDIT:
        return Note_OnCtlColorEdit(hwnd, n, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND: Note_OnCommand(hwnd, n, wParam, lParam); return 0;
    case WM_TIMER: Note_OnTimer(hwnd, n, wParam); return 0;
    case WM_SYSCOMMAND: return Note_OnSysCommand(hwnd, n, wParam, lParam);
    // Closed from outside (not by "Destroy note"): the whole program ends and keeps every note.
    case WM_CLOSE: PostMessageA(GetWindow(hwnd, GW_OWNER), WM_CLOSE, 0, 0); return 0;
    case WM_DESTROY: Note_OnDestroy(hwnd, n); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

NoteCreateParams& ParamsOf(const CREATESTRUCTA& cs) {
    auto* params = static_cast<NoteCreateParams*>(cs.lpCreateParams);
    if (!params || !params->pad) throw std::invalid_argument("a note is made by its pad");
    return *params;
}

}  // namespace

NoteState::NoteState(const CREATESTRUCTA& cs) : pad(*ParamsOf(cs).pad) {}

extern "C" LRESULT CALLBACK MEMLAPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<NoteState, Note_Dispatch, 0>(hwnd, msg, wParam, lParam);
}

NoteState* NoteOf(HWND note) { return WindowStateOf<NoteState, 0>(note); }

bool SaveNote(HWND note) {
    NoteState* n = NoteOf(note);
    if (!n || !n->created || n->fileName.empty()) return false;
    const NoteContent content = CurrentContent(note, *n);
    std::string bytes = FormatNote(content);
    if (bytes == n->savedBytes) return true;
    if (!ReplaceFileContent(n->fileName, bytes)) return false;
    n->savedBytes = std::move(bytes);
    n->placeX = content.x;
    n->placeY = content.y;
    return true;
}

void SetNoteTitle(HWND note, NoteState& n, const std::string& title) {
    n.title = title.substr(0, kTitleMax);
    SetWindowTextA(note, n.title.c_str());
    DrawAlarmMark(note, n);
    ScheduleSave(note, n);
}

void NoteAlarmChanged(HWND note, NoteState& n) {
    RedrawWindow(note, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    DrawAlarmMark(note, n);
    ScheduleSave(note, n);
}

std::string NoteText(const NoteState& n) { return EditText(n.edit); }

void SetNoteFont(HWND note, HFONT font) {
    SendDlgItemMessageA(note, IDC_NOTE_EDIT, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
