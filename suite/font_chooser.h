// The platform's font chooser as every program of the suite opens it: screen fonts,
// starting from the font given, without the vertical "@" faces and without faces that
// have no Latin letters (symbol and OEM sets), so that an OK cannot turn a list of
// names into boxes.
#pragma once

#include <windows.h>

// Opens the chooser owned by `owner` on `font`; with `colour`, also with the effects
// and that colour in and out. True when the user chose: `font` (and `colour`) then
// hold the choice. The chooser works in whole points, so a height that is no whole
// point size would come back rounded although nothing was changed: when face, style
// and size are the ones it opened on, `font` keeps its exact height and weight.
bool ChooseSuiteFont(HWND owner, LOGFONTA& font, COLORREF* colour = nullptr);
