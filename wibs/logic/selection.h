// The selected entries of a wib's list, as entry indices in the order they were
// selected; the last one is the anchor of Shift-clicks. Window-free.
// Each entry index has its place in the order beside it, so asking whether an
// entry is selected, selecting and deselecting take the same time in any list.
#pragma once

#include <cstddef>
#include <vector>

class Selection {
public:
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::vector<int>& items() const;
    int anchor() const;

    bool contains(int index) const {
        return index >= 0 && index < static_cast<int>(placeOf_.size()) && placeOf_[static_cast<size_t>(index)] >= 0;
    }
    // Appends an index that is not selected yet; false when memory could not be had
    // (or for a negative index, which names no entry).
    bool select(int index);
    // Removes an index and closes the gap; an index that is not selected is left alone.
    void deselect(int index);
    // Deselects a selected index, selects one that is not; false when selecting failed.
    bool toggle(int index);
    void clear();

    // Shift-click on `click`: toggles every entry from the one after the anchor up to
    // and including `click` (walking down when click is below the anchor).
    void toggleRangeFromAnchor(int click);
    // After a re-sort: each index i becomes moved[i], in the same order, so the same
    // entries stay selected; an index that moved does not name is dropped.
    void remap(const std::vector<int>& moved);

private:
    // Closes the gaps deselecting left in the order.
    void closeGaps() const;

    static constexpr int kGap = -1;
    mutable std::vector<int> order_;    // selected indices in order; kGap where one was deselected
    mutable std::vector<int> placeOf_;  // per entry index: its place in order_, -1 when not selected
    mutable int gaps_ = 0;
    int count_ = 0;
};
