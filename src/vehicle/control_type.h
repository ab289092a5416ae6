#pragma once

#include "platform/engine/core/type_registry.h"

namespace bus {

// Who drives the bus: the keyboard vehicle input (`Editor_Control`) or the on-screen controls of the
// touch scheme (`Device_Control`).
enum class ControlType { Editor_Control = 0, Device_Control = 1 };

inline void describe(engine::EnumBuilder<ControlType>& e) {
    e.name("ControlType")
        .value("Editor_Control", ControlType::Editor_Control)
        .value("Device_Control", ControlType::Device_Control);
}

}  // namespace bus
