// The stored form of a button: one line of zindle.ini, thirteen fields
// separated by commas, commas inside texts written as BEL. No <windows.h>.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "button_record.h"

// A decimal number as the stored lines and the command line give it: white
// space around it ignored, an optional sign, the digits up to the first other
// character; no digits give 0. Held to the 16-bit range.
int16_t ReadNumber(std::string_view text);

// The number of stored buttons ("nzindles"), held to 0 ... kMaxButtons.
int ReadButtonCount(std::string_view text);

// A stored line into a fresh description. Fields missing at the end keep
// their reset values; a text field longer than kMaxFieldText is refused
// (left empty) and the caption is cut to kMaxCaption. Any line, however long
// or malformed, gives a description.
PendingButton ParseStoredLine(std::string_view line);

// The line for one button. Commas in texts become BEL; line ends, which an
// INI line cannot hold, become blanks.
std::string FormatStoredLine(const PendingButton& button);

// The character that stands for a comma inside a stored text.
inline constexpr char kStoredComma = '\x07';
