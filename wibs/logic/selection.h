// The selected entries of a wib's list, as entry indices in the order they were
// selected; the last one is the anchor of Shift-clicks. Window-free.
#pragma once

#include <vector>

class Selection {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const std::vector<int>& items() const { return items_; }
    int anchor() const { return items_.empty() ? -1 : items_.back(); }

    bool contains(int index) const;
    // Appends an index that is not selected yet; false when memory could not be had.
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
    std::vector<int> items_;
};
