#pragma once

#include "platform/engine/core/type_registry.h"

namespace bus {

// How closely the follow camera trails one bus: buses differ in length and height.
struct SmoothFollowInfo {
    static void describe(engine::RecordBuilder<SmoothFollowInfo>& r) {
        r.name("SmoothFollowInfo")
            .field("height", &SmoothFollowInfo::height)
            .field("distance", &SmoothFollowInfo::distance);
    }

    float height = 0;
    float distance = 0;
};

}  // namespace bus
