/*
 * Feeds sequences of key events to OnKeyEvent and compares the verdict on each one: pass on,
 * swallow, or swallow and raise. No hook, window or real key is involved, since the events are
 * built by hand in the form a keyboard hook receives. The ModifierState carries what is known of
 * Ctrl and Shift from one event to the next, so the order within a case matters. Each case starts
 * with a fresh state and cannot affect the next.
 */
#include "hook_logic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kF12 = 0x7B, kCtrl = 0x11, kShift = 0x10, kKeyA = 0x41;
// The codes a keyboard hook is called with: 0 when the message is being taken from the queue, 3
// when a program only peeks and leaves it there, so the same key event can come again.
constexpr int kAction = 0, kNoRemove = 3;

struct Event {
    int code;
    uint32_t key;
    uint32_t data;
};
// Key data as the system gives it: repeat count 1, bit 30 the key's previous state, bit 31 going up.
Event Press(uint32_t key, int code = kAction) { return {code, key, 0x00000001}; }
// Bit 30 set and bit 31 clear: the key was already down and still is.
Event Repeat(uint32_t key) { return {kAction, key, 0x40000001}; }
// Bits 30 and 31 both set, 0xC0000001: the key was down and is now going up.
Event Release(uint32_t key, int code = kAction) { return {code, key, 0xC0000001}; }

using V = KeyVerdict;

TEST(KeyboardHook, HotKeyActsOnItsFirstPressWithTheModifiersItNeeds) {
    // After the key come two flags, the need for Ctrl and the need for Shift.
    const HotKeySettings plain{kF12, false, false}, ctrl{kF12, true, false}, both{kF12, true, true};
    const struct Case {
        const char* what;
        HotKeySettings hotKey;
        std::vector<Event> events;
        std::vector<KeyVerdict> verdicts;
    } cases[] = {
        {"press and release", plain, {Press(kF12), Release(kF12)}, {V::SwallowAndRaise, V::Swallow}},
        {"held: repeats do not act again",
         plain,
         {Press(kF12), Repeat(kF12), Repeat(kF12), Release(kF12), Press(kF12)},
         {V::SwallowAndRaise, V::Swallow, V::Swallow, V::Swallow, V::SwallowAndRaise}},
        {"needs Ctrl: alone it is only swallowed", ctrl, {Press(kF12), Release(kF12)}, {V::Swallow, V::Swallow}},
        {"needs Ctrl: with Ctrl down",
         ctrl,
         {Press(kCtrl), Press(kF12), Release(kF12), Release(kCtrl)},
         {V::PassOn, V::SwallowAndRaise, V::Swallow, V::PassOn}},
        {"needs Ctrl: Ctrl held long enough to repeat",
         ctrl,
         {Press(kCtrl), Repeat(kCtrl), Repeat(kCtrl), Repeat(kCtrl), Press(kF12)},
         {V::PassOn, V::PassOn, V::PassOn, V::PassOn, V::SwallowAndRaise}},
        {"needs Ctrl: Ctrl let go before", ctrl, {Press(kCtrl), Release(kCtrl), Press(kF12)},
         {V::PassOn, V::PassOn, V::Swallow}},
        {"needs Ctrl: an event looked at, then taken, counts once",
         ctrl,
         {Press(kCtrl, kNoRemove), Press(kCtrl), Press(kF12), Release(kCtrl, kNoRemove), Release(kCtrl), Press(kF12)},
         {V::PassOn, V::PassOn, V::SwallowAndRaise, V::PassOn, V::PassOn, V::Swallow}},
        {"needs Ctrl: the hot key looked at acts, since it is then gone",
         ctrl,
         {Press(kCtrl), Press(kF12, kNoRemove)},
         {V::PassOn, V::SwallowAndRaise}},
        {"needs Ctrl and Shift: Shift alone is not enough",
         both,
         {Press(kShift), Press(kF12), Release(kF12), Press(kCtrl), Press(kF12)},
         {V::PassOn, V::Swallow, V::Swallow, V::PassOn, V::SwallowAndRaise}},
        {"other keys pass on", plain, {Press(kKeyA), Release(kKeyA)}, {V::PassOn, V::PassOn}},
        {"no hot key set", HotKeySettings{}, {Press(kF12), Release(kF12)}, {V::PassOn, V::PassOn}},
        {"codes below 0 pass on and change nothing",
         ctrl,
         {{-1, kCtrl, 0x00000001}, {-1, kF12, 0x00000001}, Press(kF12)},
         {V::PassOn, V::PassOn, V::Swallow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModifierState modifiers;
        // Verdicts are matched to events by index, so a shorter list would be read past its end;
        // the assertion stops the test first.
        ASSERT_EQ(c.events.size(), c.verdicts.size());
        for (size_t i = 0; i < c.events.size(); ++i) {
            const Event& e = c.events[i];
            EXPECT_EQ(OnKeyEvent(modifiers, c.hotKey, e.code, e.key, e.data), c.verdicts[i]) << "event " << i;
        }
    }
}

}  // namespace
