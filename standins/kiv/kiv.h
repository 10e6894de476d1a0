// The desktop host stand-in: shared declarations of its windows.
#pragma once

#include <windows.h>

#include <string>

extern HINSTANCE g_instance;

// Main window ("kiv"): menu of host requests and a log of the answers.
bool RegisterHostWindow(HINSTANCE instance);
HWND CreateHostWindow();
void HostLog(const char* format, ...);

// The three drop targets.
bool RegisterTargetWindows(HINSTANCE instance);
void CreateTargetWindows(HWND owner);

// Where the host keeps its files: the desktop file and the trash folder.
std::string DesktopFilePath();
std::string TrashFolderPath();

// Starts every program the desktop file names; returns how many started.
int RestoreDesktop();
