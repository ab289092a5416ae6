/*
 * Keeps entries_ sorted by key while components come and go. add() only queues in joining_,
 * remove() blanks an entry without moving the others, and settle() applies both before forEach()
 * starts its walk.
 */
#include "platform/engine/core/pass_list.h"

#include <algorithm>

namespace engine {

void PassList::add(Component* c, std::uint64_t key) {
    joining_.push_back({key, c});
}

void PassList::remove(Component* c, std::uint64_t key) {
    auto joining =
        std::find_if(joining_.begin(), joining_.end(), [c](const Entry& e) { return e.component == c; });
    if (joining != joining_.end()) {
        joining_.erase(joining);
        return;
    }
    // Needs the same key that add() was given; entries sharing it are then searched one by one.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, std::uint64_t k) { return e.key < k; });
    for (; it != entries_.end() && it->key == key; ++it) {
        if (it->component == c) {
            // The key stays, so the order that lower_bound relies on still holds.
            it->component = nullptr;
            ++blanks_;
            return;
        }
    }
}

void PassList::settle() {
    if (blanks_ > 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        blanks_ = 0;
    }
    if (joining_.empty()) return;
    auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    std::sort(joining_.begin(), joining_.end(), byKey);
    std::size_t middle = entries_.size();
    entries_.insert(entries_.end(), joining_.begin(), joining_.end());
    // On equal keys the merge puts entries already present before the joiners.
    std::inplace_merge(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(middle),
                       entries_.end(), byKey);
    joining_.clear();
}

}  // namespace engine
