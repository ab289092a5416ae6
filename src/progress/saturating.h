#pragma once

#include <limits>

namespace bus {

// Stored values come from a file a player can edit: a sum that would wrap stops at the limit instead, so
// a wallet at the top stays full rather than turning into a debt.
inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace bus
