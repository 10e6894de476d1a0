// The selection: order, toggling and Shift walks from the anchor.
#include "selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Selection of(std::initializer_list<int> items) {
    Selection s;
    for (int i : items) s.select(i);
    return s;
}

TEST(Selection, KeepsOrderWithoutDuplicates) {
    Selection s = of({4, 2, 4, 9});
    EXPECT_EQ(s.items(), (std::vector<int>{4, 2, 9}));
    EXPECT_EQ(s.anchor(), 9);
    s.deselect(2);
    s.deselect(7);  // not selected: left alone
    EXPECT_EQ(s.items(), (std::vector<int>{4, 9}));
    s.toggle(4);
    s.toggle(1);
    EXPECT_EQ(s.items(), (std::vector<int>{9, 1}));
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.anchor(), -1);
}

TEST(Selection, ShiftWalksFromTheAnchorTogglingEachEntry) {
    struct Case {
        std::initializer_list<int> before;
        int click;
        std::vector<int> after;
    } cases[] = {
        {{3, 7}, 5, {3, 7, 6, 5}},  // walks down from the anchor 7
        {{3, 7}, 7, {3, 7}},        // on the anchor itself: nothing
        {{7, 3}, 5, {7, 3, 4, 5}},  // walks up from the anchor 3
        {{2, 5, 4}, 6, {2, 4, 6}},  // 5 was selected: toggled off
        {{1}, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        Selection s = of(c.before);
        s.toggleRangeFromAnchor(c.click);
        EXPECT_EQ(s.items(), c.after) << "click " << c.click;
    }
}

TEST(Selection, ShiftRangeAcrossTheWholeListDeselectsWhatWasSelectedInside) {
    constexpr int kEntries = 100000;
    Selection s = of({50000, 0});
    s.toggleRangeFromAnchor(kEntries - 1);  // walks down from the anchor 0
    EXPECT_EQ(s.count(), kEntries - 1);
    EXPECT_FALSE(s.contains(50000));
    EXPECT_TRUE(s.contains(49999));
    EXPECT_TRUE(s.contains(50001));
    EXPECT_FALSE(s.contains(kEntries));
    EXPECT_EQ(s.anchor(), kEntries - 1);
    const std::vector<int>& items = s.items();
    ASSERT_EQ(items.size(), static_cast<size_t>(kEntries - 1));
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[49999], 49999);
    EXPECT_EQ(items[50000], 50001);  // the gap closed, the order kept

    // Back up to the top: everything walked over turns off, 50000 on again.
    s.toggleRangeFromAnchor(0);
    EXPECT_EQ(s.items(), (std::vector<int>{kEntries - 1, 50000}));
    EXPECT_EQ(s.anchor(), 50000);
    s.deselect(kEntries - 1);
    s.select(7);
    EXPECT_EQ(s.items(), (std::vector<int>{50000, 7}));
    EXPECT_TRUE(s.contains(7));
    EXPECT_FALSE(s.contains(kEntries - 1));
}

TEST(Selection, ARemapKeepsTheSameEntriesInTheSameOrder) {
    const std::vector<int> moved{0, 2, 1, 5, 3, 4};  // old index -> new index
    Selection s = of({4, 1, 3});
    s.remap(moved);
    EXPECT_EQ(s.items(), (std::vector<int>{3, 2, 5}));
    EXPECT_EQ(s.anchor(), 5) << "the last selected stays the anchor";
    Selection beyond = of({2, 9});
    beyond.remap(moved);
    EXPECT_EQ(beyond.items(), (std::vector<int>{1})) << "an index the map does not name is dropped";
}

}  // namespace
