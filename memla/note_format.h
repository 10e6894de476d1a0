// A note file as text: the marker, the place, the title, the alarm and the
// note's own lines. Reading and writing agree on every byte; nothing here
// touches a file or a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char kNoteMarker[] = "~Memla~";
inline constexpr char kNewNoteTitle[] = "Memla";
inline constexpr size_t kTitleMax = 79;     // characters of a title
inline constexpr size_t kAlarmPathMax = 143;  // characters of a sound file or program
inline constexpr int kSizeStepMax = 4;

// Weekday bits of an alarm: bit 0 Monday up to bit 6 Sunday.
inline constexpr uint8_t kWeekdayMask = 0x7F;

// One alarm of a note, as its line in the file holds it.
struct AlarmRecord {
    bool oneTime = false;
    bool use = false;  // armed
    bool specificDate = false;
    uint8_t weekdays = 0;
    uint8_t hour = 0;       // 0 to 23
    uint8_t minute = 0;     // 0 to 59
    uint8_t clockMode = 0;  // how the dialog shows the hour: 0 am, 1 pm, 2 24-hour
    uint8_t month = 0;      // 0 January to 11 December
    uint8_t day = 1;        // from 1
    int16_t year = 1994;
    bool notification = false;
    bool sound = false;
    std::string soundFile;  // one token, no blanks
    bool execute = false;
    std::string program;    // a whole command line
    bool operator==(const AlarmRecord&) const = default;
};

// The alarm shows its mark and can ring only when it is armed and has a day.
inline bool AlarmIsSet(const AlarmRecord& a) { return a.use && ((a.weekdays & kWeekdayMask) != 0 || a.specificDate); }

// What a note file holds.
struct NoteContent {
    // The left and top edge in thousandths of the screen's width and height.
    bool placeRead = false;  // false: the note keeps the place it was given
    int32_t x = 0;
    int32_t y = 0;
    int sizeStep = 0;
    std::string title = kNewNoteTitle;
    std::optional<AlarmRecord> alarm;
    // The text as the edit control holds it: lines joined by CR LF.
    std::string text;
    bool operator==(const NoteContent&) const = default;
};

// False when the bytes are not a note (their first token is not the marker):
// such a file is left as it is. Otherwise fills *out; fields missing from a
// short file keep their defaults, values too big for their field are clamped.
bool ParseNote(std::string_view bytes, NoteContent* out);
// The file's bytes for a note.
std::string FormatNote(const NoteContent& note);

// The alarm's line (without its line end) and back. ParseAlarmLine reads the
// fields that are there; the ones missing keep the record's defaults.
std::string FormatAlarmLine(const AlarmRecord& alarm);
AlarmRecord ParseAlarmLine(std::string_view line);

// A sound file must be one token: empty, or no blanks and not too long.
bool SoundFileFits(std::string_view path);
// A program command line fits its field (at most 143 characters, one line).
bool ProgramFits(std::string_view commandLine);

// The trailing line-break rule of a text read back from a file: it ends with
// exactly one CR LF, except that a text of line breaks only keeps two.
std::string TrimTrailingBreaks(std::string text);
