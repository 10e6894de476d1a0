// What the hook procedures decide, apart from the calls that carry it out:
// which suite code a desktop click becomes, which code a shell event becomes,
// and what one keyboard event does to the hot key. No <windows.h>.
#pragma once

#include <cstdint>

// The hot key as SETHOTKEY gives it.
struct HotKeySettings {
    uint16_t key = 0;  // virtual-key code; 0 for none
    bool needsCtrl = false;
    bool needsShift = false;
};

// The modifiers as the keyboard hook last saw them go down or up.
struct ModifierState {
    bool ctrlDown = false;
    bool shiftDown = false;
};

enum class KeyVerdict {
    PassOn,          // the event goes on to the next hook and the program
    Swallow,         // the event reaches no program
    SwallowAndRaise  // the same, and mulp's window comes to the top
};

// One call of the keyboard hook: code, virtual key and key data as the
// system passes them. The modifier state follows each event's own up/down
// bit, so an auto-repeat or a look at the queue without removing changes
// nothing; the hot key acts on its first press, not on repeats or releases.
KeyVerdict OnKeyEvent(ModifierState& modifiers, const HotKeySettings& hotKey, int code, uint32_t virtualKey,
                      uint32_t keyData);

// The suite code (50-53) for a mouse message on the desktop window, or 0
// for every message that passes on (moves, double clicks, middle button,
// non-client messages).
uint16_t DesktopClickCode(uint32_t mouseMessage);

// The suite code (300, 301) for a shell hook code, or 0.
uint16_t ShellEventCode(int code);
