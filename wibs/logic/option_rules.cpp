/*
 * Applies a wib's option commands and its settings dialog to the settings, the detail columns and
 * the sort key. ToggleOption changes the state at once and returns a ToggleOutcome naming what is
 * left for the caller: values to send, marks to update, a message, a refresh. MarksFor reads the
 * same state back as check marks. The dialog makes a round trip: DialogValuesFrom fills its boxes,
 * AcceptDialogValues stores them, and both walk the same tables, so that a box is read and written
 * through one row.
 */
#include "option_rules.h"

#include "suite_codes.h"
#include "wibs_ids.h"

namespace {

constexpr int kShowReadOnly = 0x01;
constexpr int kShowHidden = 0x02;
constexpr int kShowSystem = 0x04;

// Appends rather than replaces, which lets All collect the other groups into one list by calling
// this function again.
void AppendGroup(std::vector<MenuMark>& out, MarkGroup group, const WibsSettings& s, const DetailColumns& c,
                 int sortKey) {
    switch (group) {
    case MarkGroup::Confirm:
        out.insert(out.end(), {{CMD_CONFIRM_COPY, s.confirmCopy != 0},
                               {CMD_CONFIRM_MOVE, s.confirmMove != 0},
                               {CMD_CONFIRM_DELETE, s.confirmDelete != 0},
                               {CMD_CONFIRM_OVERWRITE, s.confirmOverwrite != 0},
                               {CMD_CONFIRM_OVERNEW, s.confirmOverNew != 0},
                               {CMD_CONFIRM_DELDIR, s.confirmDelDir != 0}});
        break;
    case MarkGroup::Columns:
        out.insert(
            out.end(),
            {{CMD_SHOW_SIZE, c.size}, {CMD_SHOW_DATE, c.date}, {CMD_SHOW_TIME, c.time}, {CMD_SHOW_ATTRIBS, c.attribs}});
        break;
    case MarkGroup::Show:
        out.insert(out.end(), {{CMD_SHOW_COLOUR, s.showColour != 0},
                               {CMD_SHOW_READONLY, (s.scanAttrib & kShowReadOnly) != 0},
                               {CMD_SHOW_HIDDEN, (s.scanAttrib & kShowHidden) != 0},
                               {CMD_SHOW_SYSTEM, (s.scanAttrib & kShowSystem) != 0}});
        break;
    case MarkGroup::Sort:
        // The sort keys are 0 name, 1 extension, 2 size and 3 date. A key of -1, no sorting,
        // matches none of them and leaves all four items unchecked.
        out.insert(out.end(), {{CMD_SORT_EXT, sortKey == 1},
                               {CMD_SORT_NAME, sortKey == 0},
                               {CMD_SORT_DATE, sortKey == 3},
                               {CMD_SORT_SIZE, sortKey == 2}});
        break;
    case MarkGroup::All:
        out.push_back({CMD_SHOW_MENU, s.showMenu != 0});
        // None of these groups is All, so the recursion goes one level deep.
        for (MarkGroup g : {MarkGroup::Confirm, MarkGroup::Columns, MarkGroup::Show, MarkGroup::Sort})
            AppendGroup(out, g, s, c, sortKey);
        break;
    case MarkGroup::None: break;
    }
}

// Fills the fields that the handled commands share; tell, refresh and menuChanged keep their
// defaults until a caller sets them.
ToggleOutcome Outcome(MarkGroup group, const char* format, bool on) {
    ToggleOutcome o;
    o.handled = true;
    o.group = group;
    o.infoFormat = format;
    o.on = on;
    return o;
}

// Inverts a 0/1 flag and reports its new value.
bool Invert(int& flag) {
    flag = flag ? 0 : 1;
    return flag != 0;
}

// The flag is inverted while the outcome is being built, so the value put into tell is already the
// new one.
ToggleOutcome ConfirmToggle(int& flag, const char* format, uint16_t code) {
    ToggleOutcome o = Outcome(MarkGroup::Confirm, format, Invert(flag));
    o.tell.push_back({code, flag});
    return o;
}

// Sets the key rather than toggling it: choosing the current order again leaves the key alone but
// still asks for a refresh.
ToggleOutcome SortCommand(int& sortKey, int key) {
    sortKey = key;
    ToggleOutcome o = Outcome(MarkGroup::Sort, nullptr, true);
    o.refresh = true;
    return o;
}

// Flips one bit and leaves the others: 0x03 with the hidden bit 0x02 becomes 0x01, and the outcome
// reports off. Nothing is put into tell.
ToggleOutcome ScanBitToggle(int& scanAttrib, int bit, const char* format) {
    scanAttrib ^= bit;
    return Outcome(MarkGroup::Show, format, (scanAttrib & bit) != 0);
}

// What the settings dialog's boxes stand for, read when it opens and set when it is accepted.
using V = SettingsDialogValues;
// Pairs an int setting with the dialog's bool through member pointers. A new box of this kind
// needs a row in the table below and is then both shown and stored.
struct SettingBox {
    int WibsSettings::*setting;
    bool V::*box;
};
constexpr SettingBox kSettingBoxes[] = {
    {&WibsSettings::showColour, &V::showColour},
    {&WibsSettings::showMenu, &V::showMenu},
    {&WibsSettings::confirmCopy, &V::confirmCopy},
    {&WibsSettings::confirmMove, &V::confirmMove},
    {&WibsSettings::confirmOverwrite, &V::confirmOverwrite},
    {&WibsSettings::confirmDelete, &V::confirmDelete},
    {&WibsSettings::confirmDelDir, &V::confirmDelDir},
    {&WibsSettings::confirmOverNew, &V::confirmOverNew},
};
// Kept apart from SettingBox because the columns are bools of another struct.
struct ColumnBox {
    bool DetailColumns::*column;
    bool V::*box;
};
constexpr ColumnBox kColumnBoxes[] = {
    {&DetailColumns::size, &V::showSize},
    {&DetailColumns::date, &V::showDate},
    {&DetailColumns::time, &V::showTime},
    {&DetailColumns::attribs, &V::showAttribs},
};
// scanAttrib bits other than these three are kept.
struct ScanBox {
    int bit;
    bool V::*box;
};
// Uses the same bit constants as the Show marks and the toggles, so that menu and dialog agree on
// what each bit means.
constexpr ScanBox kScanBoxes[] = {
    {kShowReadOnly, &V::showReadOnly},
    {kShowHidden, &V::showHidden},
    {kShowSystem, &V::showSystem},
};

}  // namespace

std::vector<MenuMark> MarksFor(MarkGroup group, const WibsSettings& s, const DetailColumns& columns, int sortKey) {
    std::vector<MenuMark> out;
    AppendGroup(out, group, s, columns, sortKey);
    return out;
}

// The command's state is changed before this returns, so marks taken from MarksFor afterwards show
// the new values.
ToggleOutcome ToggleOption(int command, WibsSettings& s, int& sortKey) {
    switch (command) {
    case CMD_CONFIRM_DELETE: return ConfirmToggle(s.confirmDelete, "Confirm delete %s", UMC_SET_CONFIRM_DELETE);
    case CMD_CONFIRM_COPY: return ConfirmToggle(s.confirmCopy, "Confirm copy %s", UMC_SET_CONFIRM_COPY);
    case CMD_CONFIRM_MOVE: return ConfirmToggle(s.confirmMove, "Confirm move %s", UMC_SET_CONFIRM_MOVE);
    case CMD_CONFIRM_DELDIR:
        return ConfirmToggle(s.confirmDelDir, "Confirm directory delete %s", UMC_SET_CONFIRM_DELDIR);
    // The pair is never both on: switching one on switches the other off, and both
    // values go out, the changed one first.
    case CMD_CONFIRM_OVERWRITE: {
        // With "overwrite newer" on and this one off, the command leaves overwrite 1 and newer 0,
        // and tell holds them in that order. Switching this one off leaves the other as it was, so
        // both can be off; the other's value is sent all the same.
        ToggleOutcome o = ConfirmToggle(s.confirmOverwrite, "Confirm overwrite %s", UMC_SET_CONFIRM_OVERWRITE);
        if (o.on) s.confirmOverNew = 0;
        o.tell.push_back({UMC_SET_CONFIRM_NEWER, s.confirmOverNew});
        return o;
    }
    case CMD_CONFIRM_OVERNEW: {
        ToggleOutcome o = ConfirmToggle(s.confirmOverNew, "Confirm overwrite newer %s", UMC_SET_CONFIRM_NEWER);
        if (o.on) s.confirmOverwrite = 0;
        o.tell.push_back({UMC_SET_CONFIRM_OVERWRITE, s.confirmOverwrite});
        return o;
    }
    case CMD_SORT_DATE: return SortCommand(sortKey, 3);
    case CMD_SORT_SIZE: return SortCommand(sortKey, 2);
    case CMD_SORT_EXT: return SortCommand(sortKey, 1);
    case CMD_SORT_NAME: return SortCommand(sortKey, 0);
    case CMD_SHOW_COLOUR: {
        ToggleOutcome o = Outcome(MarkGroup::Show, nullptr, Invert(s.showColour));
        // The int itself is sent, already inverted to 0 or 1.
        o.tell.push_back({UMC_SET_SHOW_COLOUR, s.showColour});
        o.refresh = true;
        return o;
    }
    case CMD_SHOW_READONLY: return ScanBitToggle(s.scanAttrib, kShowReadOnly, "Read only files %s");
    case CMD_SHOW_HIDDEN: return ScanBitToggle(s.scanAttrib, kShowHidden, "Hidden files %s");
    case CMD_SHOW_SYSTEM: return ScanBitToggle(s.scanAttrib, kShowSystem, "System files %s");
    case CMD_SHOW_MENU: {
        ToggleOutcome o = Outcome(MarkGroup::None, nullptr, Invert(s.showMenu));
        o.tell.push_back({UMC_SET_SHOW_MENU, s.showMenu});
        // The outcome's group stays None here, so menuChanged is what tells the caller to act on
        // the menu.
        o.menuChanged = true;
        return o;
    }
    }
    // An unknown command changes nothing and comes back with handled still false.
    return {};
}

// Reads the settings as they are now, so AcceptDialogValues has to store the dialog's values
// first. showMenu is not among the values sent.
std::vector<PeerValue> AcceptedSettingsValues(const WibsSettings& s) {
    return {{UMC_SET_CONFIRM_COPY, s.confirmCopy},     {UMC_SET_CONFIRM_MOVE, s.confirmMove},
            {UMC_SET_CONFIRM_DELETE, s.confirmDelete}, {UMC_SET_CONFIRM_OVERWRITE, s.confirmOverwrite},
            {UMC_SET_CONFIRM_NEWER, s.confirmOverNew}, {UMC_SET_CONFIRM_DELDIR, s.confirmDelDir},
            {UMC_SET_SHOW_COLOUR, s.showColour}};
}

SettingsDialogValues DialogValuesFrom(const WibsSettings& s, const DetailColumns& columns, int sortKey) {
    SettingsDialogValues v;
    // A key that is neither -1 nor 0 to 3 shows sorting as on with no order checked. The range
    // test keeps it from writing outside order, and accepting the dialog unchanged leaves that key
    // as it was.
    v.sortOn = sortKey != -1;
    if (sortKey >= 0 && sortKey <= 3) v.order[sortKey] = true;
    for (const ColumnBox& b : kColumnBoxes) v.*b.box = columns.*b.column;
    for (const SettingBox& b : kSettingBoxes) v.*b.box = s.*b.setting != 0;
    for (const ScanBox& b : kScanBoxes) v.*b.box = (s.scanAttrib & b.bit) != 0;
    return v;
}

void AcceptDialogValues(const SettingsDialogValues& v, WibsSettings& s, DetailColumns& columns, int& sortKey) {
    for (const ColumnBox& b : kColumnBoxes) columns.*b.column = v.*b.box;
    // A bool stored into an int gives 0 or 1, so a setting that held another nonzero value becomes
    // 1.
    for (const SettingBox& b : kSettingBoxes) s.*b.setting = v.*b.box;
    // Each box sets or clears just its own bit: 0x17 with the hidden box unchecked becomes 0x15,
    // and the 0x10 bit survives.
    for (const ScanBox& b : kScanBoxes) s.scanAttrib = v.*b.box ? (s.scanAttrib | b.bit) : (s.scanAttrib & ~b.bit);
    if (!v.sortOn) {
        sortKey = -1;
    } else {
        // Runs upwards without stopping, so with extension (1) and date (3) both checked the key
        // ends as 3.
        for (int key = 0; key < 4; ++key)
            if (v.order[key]) sortKey = key;
    }
}
