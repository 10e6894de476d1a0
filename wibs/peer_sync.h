// Telling the other running wibs about a changed shared option (codes 120-129).
// What a wib does with such a value is in its suite answers (wib_window.cpp).
#pragma once

#include <vector>

#include "option_rules.h"
#include "wib_state.h"

// Broadcasts each value in turn, in the order given.
void TellOtherWibs(const WibState& wib, const std::vector<PeerValue>& values);
// Broadcasts the list font as code 127 in a block holding a whole LOGFONTA.
void TellOtherWibsFont(const WibState& wib);
