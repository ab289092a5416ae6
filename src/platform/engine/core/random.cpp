/*
 * Draws from the seeded generator unless rigged values are queued; then a draw takes the front one
 * and leaves the generator's state alone. An empty range uses up neither.
 */
#include "platform/engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!rigged_.empty()) {
        double v = rigged_.front();
        rigged_.pop_front();
        // In range(0, 3), a rigged 2.5 rounds to 3 and is clamped to 2.
        return std::clamp(static_cast<int>(std::lround(v)), minInclusive, maxExclusive - 1);
    }
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    if (!rigged_.empty()) {
        double v = rigged_.front();
        rigged_.pop_front();
        return std::clamp(static_cast<float>(v), minInclusive, maxInclusive);
    }
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator_);
}

}  // namespace engine
