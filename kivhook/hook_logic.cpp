/*
 * Maps raw hook arguments to a verdict or a suite code without making system calls. Only the
 * keyboard path has state: modifier events update the caller's ModifierState, and later presses of
 * the hot key are tested against it.
 */
#include "hook_logic.h"

#include "suite_codes.h"

namespace {
// Virtual keys, hook codes, key data bits and mouse messages as the system numbers them.
constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkControl = 0x11;
constexpr int kHookAction = 0;    // HC_ACTION: the message is being removed
constexpr int kHookNoRemove = 3;  // HC_NOREMOVE: a program only looks at it
constexpr uint32_t kKeyWasDown = 1u << 30;
constexpr uint32_t kKeyGoingUp = 1u << 31;
constexpr uint32_t kLButtonDown = 0x0201, kLButtonUp = 0x0202;
constexpr uint32_t kRButtonDown = 0x0204, kRButtonUp = 0x0205;
constexpr int kShellWindowCreated = 1, kShellWindowDestroyed = 2;
}  // namespace

KeyVerdict OnKeyEvent(ModifierState& modifiers, const HotKeySettings& hotKey, int code, uint32_t virtualKey,
                      uint32_t keyData) {
    if (code != kHookAction && code != kHookNoRemove) return KeyVerdict::PassOn;
    const bool down = (keyData & kKeyGoingUp) == 0;
    // Key 0 means no hot key is set, so this test keeps it from matching an event.
    if (hotKey.key != 0 && virtualKey == hotKey.key) {
        const bool firstPress = down && (keyData & kKeyWasDown) == 0;
        const bool modifiersMet =
            (!hotKey.needsCtrl || modifiers.ctrlDown) && (!hotKey.needsShift || modifiers.shiftDown);
        // The hot key is swallowed even without its modifiers: if Ctrl is required but up, the
        // verdict is Swallow, not PassOn.
        return firstPress && modifiersMet ? KeyVerdict::SwallowAndRaise : KeyVerdict::Swallow;
    }
    if (virtualKey == kVkControl) modifiers.ctrlDown = down;
    if (virtualKey == kVkShift) modifiers.shiftDown = down;
    return KeyVerdict::PassOn;
}

uint16_t DesktopClickCode(uint32_t mouseMessage) {
    switch (mouseMessage) {
    case kLButtonDown: return UMC_DESK_LDOWN;
    case kLButtonUp: return UMC_DESK_LUP;
    case kRButtonDown: return UMC_DESK_RDOWN;
    case kRButtonUp: return UMC_DESK_RUP;
    }
    // For KIVMOUSEPROC, 0 means the click is not taken and goes to the next hook.
    return 0;
}

uint16_t ShellEventCode(int code) {
    switch (code) {
    case kShellWindowCreated: return UMC_SHELL_CREATED;
    case kShellWindowDestroyed: return UMC_SHELL_DESTROYED;
    }
    return 0;
}
