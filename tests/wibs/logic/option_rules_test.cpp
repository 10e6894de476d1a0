// The option rules of a wib: toggles and what the other wibs are told, the
// check marks, values from other wibs and the settings dialog's values.
#include "option_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "settings_bindings.h"
#include "suite_codes.h"
#include "wibs_ids.h"

namespace {

// Checks the rules that connect menu commands, stored settings, messages to other wibs, menu marks
// and the settings dialog. ToggleOption changes the settings or the sort key in place and returns
// what the caller has to do: values to tell, an information text, marks to renew, a refresh.
// MarksFor derives the check marks from the resulting state. The dialog takes another path,
// copying the state into a value struct and writing it back on acceptance.
struct PairCase {
    int command;
    int overwrite, overNew;            // before
    int overwriteAfter, overNewAfter;  // after
    std::vector<PeerValue> tell;
};

// The two overwrite confirmations exclude each other, though both may be off. Toggling one clears
// the other and reports both, its own code first, even when the other was already 0, as in the
// second case.
TEST(WibsOptionRules, ConfirmPairs) {
    const PairCase cases[] = {
        {CMD_CONFIRM_OVERWRITE, 0, 1, 1, 0, {{123, 1}, {124, 0}}},
        {CMD_CONFIRM_OVERWRITE, 1, 0, 0, 0, {{123, 0}, {124, 0}}},
        {CMD_CONFIRM_OVERNEW, 1, 0, 0, 1, {{124, 1}, {123, 0}}},
        {CMD_CONFIRM_OVERNEW, 0, 1, 0, 0, {{124, 0}, {123, 0}}},
        {CMD_CONFIRM_OVERNEW, 0, 0, 0, 1, {{124, 1}, {123, 0}}},
    };
    for (const auto& c : cases) {
        WibsSettings s;
        s.confirmOverwrite = c.overwrite;
        s.confirmOverNew = c.overNew;
        int sortKey = 1;
        const ToggleOutcome o = ToggleOption(c.command, s, sortKey);
        EXPECT_TRUE(o.handled);
        EXPECT_EQ(o.group, MarkGroup::Confirm);
        EXPECT_EQ(s.confirmOverwrite, c.overwriteAfter) << c.command << " from " << c.overwrite << c.overNew;
        EXPECT_EQ(s.confirmOverNew, c.overNewAfter) << c.command << " from " << c.overwrite << c.overNew;
        EXPECT_EQ(o.tell, c.tell) << c.command << " from " << c.overwrite << c.overNew;
    }
}

struct ToggleCase {
    int command;
    const char* format;  // nullptr: no message
    uint16_t code;       // 0: nobody is told
    MarkGroup group;
    bool refresh;
};

// Works from the default settings without assuming their values: one toggle must flip the state
// and a second must restore it. Comparing marks across all groups also catches a command that
// disturbs a neighbour's option.
TEST(WibsOptionRules, EachToggleTwiceComesBack) {
    const ToggleCase cases[] = {
        {CMD_CONFIRM_DELETE, "Confirm delete %s", 122, MarkGroup::Confirm, false},
        {CMD_CONFIRM_COPY, "Confirm copy %s", 120, MarkGroup::Confirm, false},
        {CMD_CONFIRM_MOVE, "Confirm move %s", 121, MarkGroup::Confirm, false},
        {CMD_CONFIRM_DELDIR, "Confirm directory delete %s", 125, MarkGroup::Confirm, false},
        {CMD_SHOW_COLOUR, nullptr, 126, MarkGroup::Show, true},
        {CMD_SHOW_READONLY, "Read only files %s", 0, MarkGroup::Show, false},
        {CMD_SHOW_HIDDEN, "Hidden files %s", 0, MarkGroup::Show, false},
        {CMD_SHOW_SYSTEM, "System files %s", 0, MarkGroup::Show, false},
        {CMD_SHOW_MENU, nullptr, 129, MarkGroup::None, false},
    };
    for (const auto& c : cases) {
        WibsSettings s;
        DetailColumns columns;
        int sortKey = 1;
        const auto before = MarksFor(MarkGroup::All, s, columns, sortKey);
        const ToggleOutcome first = ToggleOption(c.command, s, sortKey);
        const auto between = MarksFor(MarkGroup::All, s, columns, sortKey);
        const ToggleOutcome second = ToggleOption(c.command, s, sortKey);
        EXPECT_EQ(MarksFor(MarkGroup::All, s, columns, sortKey), before) << c.command;
        ASSERT_TRUE(first.handled) << c.command;
        EXPECT_NE(first.on, second.on) << c.command;
        // Exactly the command's own mark changed.
        int changed = 0;
        // Pairs the marks by position, which relies on MarksFor returning them in the same order
        // whatever the state.
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i].checked != between[i].checked) {
                ++changed;
                EXPECT_EQ(before[i].command, c.command);
            }
        EXPECT_EQ(changed, 1) << c.command;
        EXPECT_EQ(first.group, c.group) << c.command;
        EXPECT_EQ(first.refresh, c.refresh) << c.command;
        // The menu toggle names no mark group and raises this flag instead, although its mark does
        // appear in the full set.
        EXPECT_EQ(first.menuChanged, c.command == CMD_SHOW_MENU) << c.command;
        if (c.format)
            EXPECT_STREQ(first.infoFormat, c.format);
        else
            EXPECT_EQ(first.infoFormat, nullptr) << c.command;
        if (c.code) {
            const std::vector<PeerValue> tell1{{c.code, first.on ? 1 : 0}}, tell2{{c.code, second.on ? 1 : 0}};
            EXPECT_EQ(first.tell, tell1) << c.command;
            EXPECT_EQ(second.tell, tell2) << c.command;
        } else {
            EXPECT_TRUE(first.tell.empty()) << c.command;
        }
    }
}

// The attribute mask also holds bits these toggles do not own. 0x41 loses the read-only bit 0x01,
// then gains the system bit 0x04, and 0x40 survives both.
TEST(WibsOptionRules, ShowBitsKeepOtherBits) {
    WibsSettings s;
    s.scanAttrib = 0x41;
    int sortKey = 1;
    ToggleOption(CMD_SHOW_READONLY, s, sortKey);
    EXPECT_EQ(s.scanAttrib, 0x40);
    ToggleOption(CMD_SHOW_SYSTEM, s, sortKey);
    EXPECT_EQ(s.scanAttrib, 0x44);
}

TEST(WibsOptionRules, SortCommandsAndMarks) {
    const std::pair<int, int> cases[] = {{CMD_SORT_DATE, 3}, {CMD_SORT_SIZE, 2}, {CMD_SORT_EXT, 1}, {CMD_SORT_NAME, 0}};
    for (auto [command, key] : cases) {
        WibsSettings s;
        DetailColumns columns;
        // Starts at -1, which is none of the expected keys, so a command that sets nothing is
        // noticed.
        int sortKey = -1;
        const ToggleOutcome o = ToggleOption(command, s, sortKey);
        EXPECT_EQ(sortKey, key);
        EXPECT_TRUE(o.refresh);
        const auto marks = MarksFor(MarkGroup::Sort, s, columns, sortKey);
        ASSERT_EQ(marks.size(), 4u);
        for (const MenuMark& m : marks) EXPECT_EQ(m.checked, m.command == command) << command << " mark " << m.command;
    }
    WibsSettings s;
    // A sort key of -1 means unsorted, and then no sort mark may be checked.
    const auto none = MarksFor(MarkGroup::Sort, s, DetailColumns{}, -1);
    EXPECT_TRUE(std::none_of(none.begin(), none.end(), [](const MenuMark& m) { return m.checked; }));
}

TEST(WibsOptionRules, AllMarksStartWithShowMenu) {
    WibsSettings s;
    s.showMenu = 1;
    const auto all = MarksFor(MarkGroup::All, s, DetailColumns{}, 1);
    // Adding a mark to the full set changes this number, so it has to be updated along with it.
    ASSERT_EQ(all.size(), 19u);
    EXPECT_EQ(all[0], (MenuMark{CMD_SHOW_MENU, true}));
    EXPECT_EQ(all[1].command, CMD_CONFIRM_COPY);
}

// An identifier that is not a toggle must come back unhandled, so that the caller can tell it from
// a processed command.
TEST(WibsOptionRules, UnknownCommandIsNotHandled) {
    WibsSettings s;
    int sortKey = 1;
    for (int command : {900, 909, 926, 934, 945, 950, 953, 965})
        EXPECT_FALSE(ToggleOption(command, s, sortKey).handled);
}

// The list is compared in order as well as in content, by ascending code. Move, delete and
// directory delete are not set here, so their 1 comes from the defaults; changing a default breaks
// this test.
TEST(WibsOptionRules, AcceptedValuesInOrder) {
    WibsSettings s;
    s.confirmCopy = 0;
    s.confirmOverNew = 1;
    s.confirmOverwrite = 0;
    s.showColour = 1;
    const std::vector<PeerValue> expected{{120, 0}, {121, 1}, {122, 1}, {123, 0}, {124, 1}, {125, 1}, {126, 1}};
    EXPECT_EQ(AcceptedSettingsValues(s), expected);
}

TEST(WibsOptionRules, DialogValuesRoundTrip) {
    WibsSettings s;
    s.scanAttrib = 0x03;
    s.showColour = 1;
    s.confirmMove = 0;
    DetailColumns columns;
    columns.date = true;
    const SettingsDialogValues v = DialogValuesFrom(s, columns, 2);
    // The single sort key is spread over a switch and four boxes, with the key as the index of the
    // checked box: key 2 checks order[2].
    EXPECT_TRUE(v.sortOn);
    EXPECT_TRUE(v.order[2]);
    EXPECT_FALSE(v.order[0] || v.order[1] || v.order[3]);
    EXPECT_TRUE(v.showReadOnly && v.showHidden && !v.showSystem);
    EXPECT_TRUE(v.showDate && !v.showSize);
    EXPECT_FALSE(v.confirmMove);
    WibsSettings back;
    // The target starts with different values, an empty mask here and sort key 1 below, so the
    // results can come only from the dialog values.
    back.scanAttrib = 0;
    DetailColumns backColumns;
    int sortKey = 1;
    AcceptDialogValues(v, back, backColumns, sortKey);
    EXPECT_EQ(sortKey, 2);
    EXPECT_EQ(back.scanAttrib, 0x03);
    EXPECT_EQ(back.showColour, 1);
    EXPECT_EQ(back.confirmMove, 0);
    EXPECT_TRUE(backColumns.date && !backColumns.size);
}

// Turning sorting off gives -1 even with a box checked. With several boxes checked the highest
// index wins, so 0 and 2 give 2. With none checked the earlier key stays.
TEST(WibsOptionRules, DialogSortKey) {
    struct Case {
        bool sortOn;
        bool order[4];
        int before, after;
    };
    const Case cases[] = {
        {false, {true, false, false, false}, 0, -1},                                            // "Sort" unchecked
        {true, {false, false, false, true}, 1, 3},   {true, {true, false, true, false}, 1, 2},  // the last checked wins
        {true, {false, false, false, false}, 2, 2},  // none checked: unchanged
        {true, {true, false, false, false}, -1, 0},
    };
    for (const auto& c : cases) {
        SettingsDialogValues v;
        v.sortOn = c.sortOn;
        std::copy(std::begin(c.order), std::end(c.order), v.order);
        WibsSettings s;
        DetailColumns columns;
        int sortKey = c.before;
        AcceptDialogValues(v, s, columns, sortKey);
        EXPECT_EQ(sortKey, c.after);
    }
    EXPECT_FALSE(DialogValuesFrom(WibsSettings{}, DetailColumns{}, -1).sortOn);
}

TEST(WibsOptionRules, ReadOnlyBoxClearsOnlyItsBit) {
    WibsSettings s;
    // Holds the three show bits plus 0x40, which has no box here. Clearing read-only must leave
    // 0x46, so accepting has to edit the mask rather than rebuild it from the boxes.
    s.scanAttrib = 0x47;
    SettingsDialogValues v = DialogValuesFrom(s, DetailColumns{}, 1);
    v.showReadOnly = false;
    DetailColumns columns;
    int sortKey = 1;
    AcceptDialogValues(v, s, columns, sortKey);
    EXPECT_EQ(s.scanAttrib, 0x46);
}

TEST(WibsOptionRules, EveryBoxBoundOnce) {
    const auto& b = kSettingsCheckBindings;
    std::vector<int> controls;
    for (const auto& x : b) controls.push_back(x.control);
    // Sorting comes first because adjacent_find sees equal values only when they are neighbours.
    std::sort(controls.begin(), controls.end());
    EXPECT_EQ(std::adjacent_find(controls.begin(), controls.end()), controls.end());
    EXPECT_EQ(controls.size(), 16u);
    // The sort boxes stay out of the table because their four states combine into one key, and
    // Accept carries no setting.
    for (int id : {IDC_SET_SORT_NAME, IDC_SET_SORT_EXT, IDC_SET_SORT_SIZE, IDC_SET_SORT_DATE, IDC_SET_ACCEPT})
        EXPECT_EQ(std::count(controls.begin(), controls.end(), id), 0);
}

}  // namespace
