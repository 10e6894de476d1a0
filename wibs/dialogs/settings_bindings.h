// Which check box of the settings dialog shows which field of its values (the
// order buttons aside). Window-free, so the table is tested on its own.
#pragma once

#include "option_rules.h"
#include "settings_dialog_ids.h"

struct CheckBinding {
    int control;
    bool SettingsDialogValues::*field;
};

inline constexpr CheckBinding kSettingsCheckBindings[] = {
    {IDC_SET_SORT, &SettingsDialogValues::sortOn},
    {IDC_SET_SHOW_SIZE, &SettingsDialogValues::showSize},
    {IDC_SET_SHOW_DATE, &SettingsDialogValues::showDate},
    {IDC_SET_SHOW_TIME, &SettingsDialogValues::showTime},
    {IDC_SET_SHOW_ATTRIBS, &SettingsDialogValues::showAttribs},
    {IDC_SET_SHOW_COLOUR, &SettingsDialogValues::showColour},
    {IDC_SET_SHOW_HIDDEN, &SettingsDialogValues::showHidden},
    {IDC_SET_SHOW_READONLY, &SettingsDialogValues::showReadOnly},
    {IDC_SET_SHOW_SYSTEM, &SettingsDialogValues::showSystem},
    {IDC_SET_CONFIRM_COPY, &SettingsDialogValues::confirmCopy},
    {IDC_SET_CONFIRM_MOVE, &SettingsDialogValues::confirmMove},
    {IDC_SET_CONFIRM_OVERWRITE, &SettingsDialogValues::confirmOverwrite},
    {IDC_SET_CONFIRM_DELETE, &SettingsDialogValues::confirmDelete},
    {IDC_SET_CONFIRM_DELDIR, &SettingsDialogValues::confirmDelDir},
    {IDC_SET_CONFIRM_OVERNEW, &SettingsDialogValues::confirmOverNew},
    {IDC_SET_SHOW_MENU, &SettingsDialogValues::showMenu},
};
