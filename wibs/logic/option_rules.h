// The option commands of a wib as plain rules: what a toggle changes, what the
// other wibs are told and in which order, which menu items carry check marks,
// and what the settings dialog shows and takes back. Window-free, so each rule is tested on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "settings.h"
#include "wib_geometry.h"

// One value for the other wibs: suite code and its value.
struct PeerValue {
    uint16_t code;
    int value;
    bool operator==(const PeerValue&) const = default;
};

enum class MarkGroup { None, Confirm, Columns, Show, Sort, All };

struct MenuMark {
    int command;
    bool checked;
    bool operator==(const MenuMark&) const = default;
};

// The check marks of one group of menu 104 from the current state; All is the
// "Show menu" item followed by the four groups.
std::vector<MenuMark> MarksFor(MarkGroup group, const WibsSettings& s, const DetailColumns& columns, int sortKey);

// What one option command did.
struct ToggleOutcome {
    bool handled = false;
    MarkGroup group = MarkGroup::None;
    const char* infoFormat = nullptr;  // the on/off message; its %s is "on" or "off"
    bool on = false;                   // the new value, for the message
    std::vector<PeerValue> tell;       // for the other wibs, in this order
    bool refresh = false;              // the wib sends itself the refresh command
    bool menuChanged = false;          // showMenu changed: attach or remove the menu bar
};

// Commands 920-925, 930-933 and 940-944; anything else is not handled.
ToggleOutcome ToggleOption(int command, WibsSettings& s, int& sortKey);

// Codes 120-125 then 126, sent after an accepted settings dialog.
std::vector<PeerValue> AcceptedSettingsValues(const WibsSettings& s);

// The check boxes and order buttons of the settings dialog.
struct SettingsDialogValues {
    bool sortOn = false;
    bool order[4] = {};  // name, extension, size, date
    bool showSize = false, showDate = false, showTime = false, showAttribs = false;
    bool showColour = false, showReadOnly = false, showHidden = false, showSystem = false;
    bool confirmCopy = false, confirmMove = false, confirmOverwrite = false;
    bool confirmDelete = false, confirmDelDir = false, confirmOverNew = false;
    bool showMenu = false;
};

SettingsDialogValues DialogValuesFrom(const WibsSettings& s, const DetailColumns& columns, int sortKey);
// The values of an accepted dialog: the last checked order wins, -1 without "Sort",
// the sort key unchanged when "Sort" is on but no order is checked; scanAttrib bits
// other than the three shown are kept.
void AcceptDialogValues(const SettingsDialogValues& v, WibsSettings& s, DetailColumns& columns, int& sortKey);
