/*
 * Keeps the selection as two vectors that mirror each other: the indices in order, and each
 * index's place in that order. Deselecting only marks a gap; items, anchor and remap close the
 * gaps before they read the order.
 */
#include "selection.h"

#include <new>

const std::vector<int>& Selection::items() const {
    closeGaps();
    return order_;
}

int Selection::anchor() const {
    closeGaps();
    return order_.empty() ? -1 : order_.back();
}

bool Selection::select(int index) {
    if (index < 0) return false;
    if (contains(index)) return true;
    try {
        const size_t at = static_cast<size_t>(index);
        // Grown before the append: if either allocation fails, the new places hold -1 and nothing
        // counts as selected.
        if (at >= placeOf_.size()) placeOf_.resize(at + 1, -1);
        order_.push_back(index);
        placeOf_[at] = static_cast<int>(order_.size() - 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ++count_;
    return true;
}

void Selection::deselect(int index) {
    if (!contains(index)) return;
    int& place = placeOf_[static_cast<size_t>(index)];
    order_[static_cast<size_t>(place)] = kGap;
    place = -1;
    ++gaps_;
    // Last step, because clear frees the storage that place refers to.
    if (--count_ == 0) clear();
}

bool Selection::toggle(int index) {
    if (contains(index)) {
        deselect(index);
        return true;
    }
    return select(index);
}

void Selection::clear() {
    // Swapping with an empty vector gives the memory back.
    std::vector<int>().swap(order_);
    std::vector<int>().swap(placeOf_);
    gaps_ = 0;
    count_ = 0;
}

void Selection::closeGaps() const {
    if (gaps_ == 0) return;
    size_t kept = 0;
    for (int index : order_) {
        if (index == kGap) continue;
        // With order 4, gap, 7 the place of 7 drops from 2 to 1.
        placeOf_[static_cast<size_t>(index)] = static_cast<int>(kept);
        order_[kept++] = index;
    }
    order_.resize(kept);
    gaps_ = 0;
}

void Selection::toggleRangeFromAnchor(int click) {
    // Read once, since the toggles below move the anchor.
    const int a = anchor();
    if (a < 0) return;
    const int step = click > a ? 1 : -1;
    for (int i = a; i != click;) {
        i += step;
        if (!toggle(i)) break;
    }
}

void Selection::remap(const std::vector<int>& moved) {
    closeGaps();
    std::vector<int> old;
    old.swap(order_);
    clear();
    for (int i : old)
        if (i >= 0 && static_cast<size_t>(i) < moved.size()) select(moved[static_cast<size_t>(i)]);
}
