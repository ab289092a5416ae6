/*
 * Hands out table slots to targets, reusing released ones, last freed first, before growing the
 * table.
 */
#include "platform/engine/core/ref.h"

namespace engine {

#if __cpp_lib_constexpr_vector >= 201907L
constinit HandleTable HandleTable::table_;
#else
HandleTable& HandleTable::instance() {
    static HandleTable table;
    return table;
}
#endif

std::uint32_t HandleTable::acquire(RefTarget* target) {
    if (!freeList_.empty()) {
        std::uint32_t index = freeList_.back();
        freeList_.pop_back();
        // The generation is left as release() set it: a slot first used at 1 comes back at 2, so
        // handles holding 1 still read empty.
        slots_[index].target = target;
        return index;
    }
    slots_.push_back(Slot{target, 1});
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void HandleTable::release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.target = nullptr;
    ++s.generation;  // Every handle taken before this moment now reads empty.
    freeList_.push_back(index);
}

}  // namespace engine
