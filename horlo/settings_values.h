// Values of "horlo.ini" as the clock takes them. No window code here.
#pragma once

inline constexpr char kHorloIni[] = "horlo.ini";
inline constexpr char kDefaultFace[] = "Arial";
inline constexpr int kDefaultFontHeight = -24;
inline constexpr int kDefaultsFontHeight = -18;  // what the options dialog's "Defaults" sets
inline constexpr int kFaceChars = 31;            // read at most this many characters of "Type face"

// A decimal value from the file, as the leading number of the text (sign allowed);
// `fallback` when there is no number or it does not fit an int.
int ParseIniInt(const char* text, int fallback);
// A colour component: the value mod 256.
int ColourComponent(int value);
// A font height from the file; one too big for any screen gives the default.
int FontHeightFromIni(int value);
