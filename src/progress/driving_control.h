#pragma once

#include "platform/engine/core/type_registry.h"

namespace bus {

// The touch scheme the player picked; its number is what "DrivingMode" holds.
enum class DrivingControl { SingleControl = 0, DualControl = 1 };

inline void describe(engine::EnumBuilder<DrivingControl>& e) {
    e.name("DrivingControl")
        .value("SingleControl", DrivingControl::SingleControl)
        .value("DualControl", DrivingControl::DualControl);
}

}  // namespace bus
