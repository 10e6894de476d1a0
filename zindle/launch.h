// What a button does with its program: the lookup, the launch, and files
// dropped on it (from a shell drag or from a wib).
#pragma once

// The shell's header needs the types of <windows.h> first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>
#include <vector>

// FindExecutable of `name` in `dir`: the program in *found above 32,
// otherwise the platform's error code.
int LookupProgram(const std::string& name, const std::string& dir, std::string* found);
// The lookup's error box, titled "Zindle Error".
void ShowLookupError(HWND owner, int code, const std::string& name, const std::string& dir);

// Flashes the frame and starts the button's program with its file and options.
void LaunchButton(HWND button);

// Files dropped on a button, full paths: for a plain button (or an .exe on a
// hot button without "load exe") the first becomes its program; a hot button
// opens them with its program. False when nothing was done.
bool DropNames(HWND button, const std::vector<std::string>& names);
// Code 103: one name in a shared block. 0 when acted on, 1 otherwise.
LRESULT DropOnButton(HWND button, LPARAM token);
// A shell drag's files; the drop is finished here.
void DropFilesOnButton(HWND button, HDROP drop);
