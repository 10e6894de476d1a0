// Program-wide state of the launcher: one instance serves every button.
#pragma once

#include <windows.h>

#include <vector>

#include "button_record.h"
#include "button_rules.h"

inline constexpr char kZindleClass[] = "Zindle";
inline constexpr char kZindleTitle[] = "Zindle";
inline constexpr char kButtonClass[] = "zindlebutton";
inline constexpr char kZindleSection[] = "zindle";
inline constexpr char kButtonsIni[] = "zindle.ini";
inline constexpr char kHelpFile[] = "zindlep.hlp";

struct ZindleOptions {
    bool singleclick = false;
    bool forgetfile = false;
    bool smalldefault = true;
};

// Shared by all buttons: a press on one and a release over another arm and
// fire the other.
struct Interaction {
    bool highlighted = false;
    bool dragging = false;
    bool clickarmed = false;
    bool shiftdown = false;
    POINT dragOffset{};
};

struct ZindleProgram {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    ScreenSize screen;
    int iconWidth = 32, iconHeight = 32;
    ButtonSize large, small;
    ZindleOptions options;
    // The description of the last button made; a command-line button without
    // -x and -y takes its place.
    PendingButton pending;
    // In creation order; the index is the number a button is stored under.
    std::vector<HWND> buttons;
    HWND activeButton = nullptr;
    Interaction interaction;
};
extern ZindleProgram g_zindle;
