// Where the pad and its notes go, and how big they are: the arithmetic of the
// pad's settings, New, Arrange and the size steps, without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite_facts.h"

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// --- The pad ----------------------------------------------------------------
inline constexpr int kPadLeft = 100;
inline constexpr int kPadTop = 100;
// Where and how big the pad is made: (100, 100), a fifth of the screen.
Box PadCreationBox(ScreenSize screen);
// The four integers of a "winpos" value (left, top, right, bottom), or nothing.
std::optional<Box> ParseWinpos(std::string_view text);
std::string FormatWinpos(const Box& box);
// The pad's place after a "winpos" value: each edge and each extent on its own,
// taken when it lies on the screen or is big enough, else the creation value.
Box ApplyWinpos(const Box& saved, ScreenSize screen);

// "fontColour": three integers, each kept to its low 8 bits; nothing when malformed.
struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};
std::optional<Rgb> ParseColour(std::string_view text);
std::string FormatColour(Rgb colour);

// --- Notes ------------------------------------------------------------------
// A note of size step 0 to 4 (out-of-range steps are held to the range).
Size NoteSize(int sizeStep, ScreenSize screen);
// Where New puts the note that follows `count` notes.
Point NewNotePlace(int count, int captionHeight, ScreenSize screen);

// Arrange: the notes cascade from just inside the pad, below its menu bar.
struct ArrangeMetrics {
    int captionHeight = 0;
    int frameWidth = 0;   // of a sizing frame
    int frameHeight = 0;
};
std::vector<Point> ArrangePlaces(const Box& pad, const std::vector<Size>& notes, const ArrangeMetrics& m,
                                 ScreenSize screen);

// The alarm mark's place in a note's caption bar, in window coordinates: at
// the caption's right end, before the close box, where it hides no title.
struct CaptionMetrics {
    int captionHeight = 0;
    int frameWidth = 0;  // of the note's fixed frame
    int frameHeight = 0;
    int buttonWidth = 0;  // of the close box
};
inline constexpr int kAlarmMarkSize = 16;
Point AlarmMarkPlace(int windowWidth, const CaptionMetrics& m);

// A window edge as thousandths of the screen extent, truncated towards zero,
// and back (held to what a window coordinate can be).
int32_t ToThousandths(int pixel, int extent);
int FromThousandths(int32_t thousandths, int extent);
// The thousandths to write for an edge: the ones read from the file while the
// note is still where they put it, so that saving does not creep the note.
int32_t KeepThousandths(int pixel, int extent, int32_t previous);

// --- Note file names ----------------------------------------------------------
inline constexpr int kNoteNumberCount = 65535;  // mla00000.mla to mla65534.mla
// "mla%05d.mla"; empty for a number out of range.
std::string NoteFileName(int number);
// True for a name the pad loads: ends in ".mla", any case.
bool HasNoteExtension(std::string_view name);

// Finding the lowest free number: `claim` tries to make the file of one
// number and says whether it did, found it there already, or failed.
enum class Claim { Made, Taken, Failed };
struct Reservation {
    enum Result { Reserved, AllTaken, Failed } result = Failed;
    int number = -1;  // when reserved
};
template <typename ClaimFn>
Reservation ReserveLowestNumber(ClaimFn claim) {
    for (int n = 0; n < kNoteNumberCount; ++n) {
        switch (claim(n)) {
        case Claim::Made: return {Reservation::Reserved, n};
        case Claim::Failed: return {Reservation::Failed, -1};
        case Claim::Taken: break;
        }
    }
    return {Reservation::AllTaken, -1};
}
