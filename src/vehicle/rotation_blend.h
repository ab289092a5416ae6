#pragma once

#include <algorithm>

#include "platform/engine/core/quat.h"

namespace bus {

// A straight blend of the two rotations' components, renormalised, taking the short way round: a fixed
// factor per step eases toward the target instead of turning at a steady rate.
inline engine::Quat nlerp(engine::Quat from, engine::Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (from.dot(to) < 0) to = {-to.x, -to.y, -to.z, -to.w};
    return engine::Quat{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                        from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t}
        .normalized();
}

}  // namespace bus
