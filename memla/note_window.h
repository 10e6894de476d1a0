// A note: a small yellow pop-up window owned by the pad, a text field inside
// a yellow margin, a title, an alarm, and its own file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "note_format.h"

struct PadState;

inline constexpr char kNoteClass[] = "memla";
// wParam: a size step 0 to 4, already stored in the note's record.
inline constexpr UINT WM_SETNOTESIZE = WM_USER + 100;

// What the pad hands a note it makes.
struct NoteCreateParams {
    PadState* pad = nullptr;
    // While loading: the note's file and what it holds. Otherwise null, and
    // the note reserves a file of its own.
    const std::string* path = nullptr;
    const NoteContent* content = nullptr;
    bool reported = false;  // set by a note that told the user why it could not be made
};

// The note's record, found from the window.
struct NoteState {
    explicit NoteState(const CREATESTRUCTA& cs);

    PadState& pad;
    HWND edit = nullptr;
    HWND notification = nullptr;  // the open alarm notification box
    int sizeStep = 0;
    std::string title = kNewNoteTitle;
    std::optional<AlarmRecord> alarm;
    std::optional<AlarmRecord> snooze;  // never saved
    std::string fileName;
    bool created = false;           // fully made: only then may its file be written or deleted
    bool destroyRequested = false;  // the user chose "Destroy note"
    // The place as the file holds it, in thousandths, and the bytes last
    // read or written: a save that would write the same bytes writes nothing.
    int32_t placeX = 0, placeY = 0;
    std::string savedBytes;
    bool saveDue = false;
};

extern "C" LRESULT CALLBACK MEMLAPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

NoteState* NoteOf(HWND note);
// Writes the note's file if the note changed since it was last read or
// written; false when the file could not be written.
bool SaveNote(HWND note);
// A new title: the caption, and a save soon.
void SetNoteTitle(HWND note, NoteState& n, const std::string& title);
// The alarm or its use flag changed: the caption's mark is drawn again, a save follows.
void NoteAlarmChanged(HWND note, NoteState& n);
// The note's text as it stands.
std::string NoteText(const NoteState& n);
// The note's edit control takes a font, redrawn at once.
void SetNoteFont(HWND note, HFONT font);
