// The desktop host stand-in: shared declarations of its windows.
#pragma once

#include <windows.h>

#include <string>

extern HINSTANCE g_instance;

// Main window ("kiv"): menu of host requests and a log of the answers.
bool registerHostWindow(HINSTANCE instance);
HWND createHostWindow();
void hostLog(const char* format, ...);

// The three drop targets.
bool registerTargetWindows(HINSTANCE instance);
void createTargetWindows(HWND owner);

// Where the host keeps its files: the desktop file and the trash folder.
std::string desktopFilePath();
std::string trashFolderPath();

// Starts every program the desktop file names; returns how many started.
int restoreDesktop();
