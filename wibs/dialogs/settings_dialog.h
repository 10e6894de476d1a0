// The settings dialog "wibs" (SETTINGSDLGPROC) with its font chooser. The
// caller fills the values, runs the dialog and reads what was accepted.
#pragma once

#include <windows.h>

#include "option_rules.h"
#include "settings_dialog_ids.h"

// What the dialog shows and, when accepted, what it gives back.
struct SettingsDialogData {
    SettingsDialogValues values;
    LOGFONTA font{};  // the list font; the dialog works on a copy until accepted
};

INT_PTR CALLBACK SETTINGSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the modal dialog: SETTINGS_EXIT, SETTINGS_CANCEL or SETTINGS_ACCEPTED;
// -1 when it could not be opened.
INT_PTR RunSettingsDialog(HINSTANCE instance, HWND owner, SettingsDialogData& data);
