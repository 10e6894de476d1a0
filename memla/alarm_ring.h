// The minute check and what a ringing alarm does: the sound or the beep,
// the program, and the note's notification box with its snooze.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "alarm_clock.h"

// The local time now, from the system clock.
LocalTime LocalNow();

// Rings every note of the list whose alarm or snooze copy matches a minute of
// the span; `now` is the time of the check.
void CheckAlarms(HINSTANCE instance, const std::vector<HWND>& notes, const CheckSpan& span, const LocalTime& now);

// The message loop offers each message to the open notification boxes first.
bool OfferToNotificationBoxes(MSG& msg, const std::vector<HWND>& notes);
