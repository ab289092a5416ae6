/*
 * Per-component vector helpers: one NaN or infinity fails the finite test, and magnitude keeps
 * three components, so (-2, 0, 3) gives (2, 0, 3), not a length.
 */
#pragma once

#include <cmath>

#include "platform/engine/core/vec3.h"

namespace engine {

inline bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline Vec3 magnitude(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace engine
