// The pad: the program's main window. It owns every note window, holds the
// one font and text colour the notes share, and loads and saves the notes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "alarm_clock.h"
#include "pad_geometry.h"
#include "pad_settings.h"
#include "win_guards.h"

inline constexpr char kPadClass[] = "memlapad";
inline constexpr char kPadCaption[] = "MemlaPad";
inline constexpr COLORREF kYellow = RGB(255, 255, 0);

// What the program hands the pad at creation.
struct PadCreateParams {
    HBRUSH yellow = nullptr;  // the background of both classes, owned by the program
};

struct PadState {
    explicit PadState(const CREATESTRUCTA& cs);

    HINSTANCE instance;
    HBRUSH yellow;
    ScreenSize screen;
    PadSettings settings;
    // Every note window, in creation order.
    std::vector<HWND> notes;
    // The font of all notes: the description as chosen, and the object made from it.
    LOGFONTA fontDescription{};
    GdiObject<HFONT> font;
    COLORREF textColour = RGB(0, 0, 0);
    IconGuard alarmMark;
    CaptionMetrics caption;  // of a note, for its alarm mark
    std::string notesDir;  // ends in a backslash
    bool loading = false;  // notes are being made from their files
    bool alarmTimer = false;
    std::optional<WallMinute> lastCheck;  // the newest minute the alarm check looked at
};

extern "C" LRESULT CALLBACK MEMLAPADPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers "memlapad" and "memla" with the yellow background.
bool RegisterMemlaClasses(HINSTANCE instance, HBRUSH yellow);
// Makes the pad (which loads the saved notes); null when it could not be made.
HWND CreatePad(HINSTANCE instance, const PadCreateParams& params);
// Shows the pad as it was left: minimised when it ended so, else as `show` says.
void ShowPad(HWND pad, int show);

PadState* PadOf(HWND pad);
// What the message loop does first: the notification boxes take their keys.
bool PadPreTranslate(MSG& msg, void* pad);
// Takes a note out of the pad's list.
void PadForgetNote(PadState& pad, HWND note);
