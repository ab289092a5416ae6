#pragma once

#include <vector>

#include "platform/engine/core/type_registry.h"
#include "vehicle/cam_animation_frame.h"

namespace bus {

// A whole fly-through: its legs, played in order.
struct CamAnimation {
    static void describe(engine::RecordBuilder<CamAnimation>& r) {
        r.name("CamAnimation").field("animationFrames", &CamAnimation::animationFrames);
    }

    std::vector<CamAnimationFrame> animationFrames;
};

}  // namespace bus
