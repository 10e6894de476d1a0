#include "selection.h"

#include <algorithm>
#include <new>

bool Selection::contains(int index) const { return std::find(items_.begin(), items_.end(), index) != items_.end(); }

bool Selection::select(int index) {
    if (contains(index)) return true;
    try {
        items_.push_back(index);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void Selection::deselect(int index) {
    auto it = std::find(items_.begin(), items_.end(), index);
    if (it == items_.end()) return;
    items_.erase(it);
    if (items_.empty()) items_.shrink_to_fit();
}

bool Selection::toggle(int index) {
    if (contains(index)) {
        deselect(index);
        return true;
    }
    return select(index);
}

void Selection::clear() {
    items_.clear();
    items_.shrink_to_fit();
}

void Selection::toggleRangeFromAnchor(int click) {
    if (items_.empty()) return;
    const int a = anchor();
    const int step = click > a ? 1 : -1;
    for (int i = a; i != click;) {
        i += step;
        if (!toggle(i)) break;
    }
}

void Selection::remap(const std::vector<int>& moved) {
    std::vector<int> kept;
    kept.reserve(items_.size());
    for (int i : items_)
        if (i >= 0 && static_cast<size_t>(i) < moved.size()) kept.push_back(moved[static_cast<size_t>(i)]);
    items_.swap(kept);
}
