// The commands of a wib's menu, accelerators and button bar that the main
// window does not handle itself, and the keys that reach the main window.
#pragma once

#include "option_rules.h"
#include "wib_state.h"

// One WM_COMMAND; false when the command is not one of these.
bool WibCommand(WibState& wib, int id);
// WM_KEYDOWN and WM_CHAR of the main window.
void WibKeyDown(WibState& wib, unsigned virtualKey);
void WibChar(WibState& wib, unsigned character);

// Opens the help file at a place (WinHelp's command and data); says so in the info
// bar when the file is not there.
void ShowHelp(const WibState& wib, unsigned command, unsigned long data);

// Sets the check marks of one group, only while the menu is shown.
void UpdateMenuMarks(const WibState& wib, MarkGroup group);
