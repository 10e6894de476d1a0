// Command lines: this start's own, the ones later starts forward to the
// running launcher (WM_COPYDATA, UTF-16), and their parse into a button.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "button_record.h"

// This start's arguments, slot 0 the program's path, as the system split them.
std::vector<std::wstring> ThisStartArguments();

// Hands a command line to the running launcher; false when none answered.
bool ForwardToRunningLauncher(const std::vector<std::wstring>& args);
// The command line in a forwarded block; false for anything else.
bool ReceiveForwarded(const COPYDATASTRUCT& data, std::vector<std::wstring>* args);

// Parses a command line into `pending`, looking its program up (a failed
// lookup is reported, owned by `owner`, and still makes a button). False
// when the arguments cannot make a button: no program, an option without
// its value, a value too long, or a character the ANSI code page lacks.
bool TakeCommandLine(const std::vector<std::wstring>& args, PendingButton& pending, HWND owner);
