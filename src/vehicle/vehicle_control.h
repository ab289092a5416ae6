#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"

namespace bus {

// Turns the player's choices into the drivable bus of the level and is the one way the level flow
// freezes and releases it, whatever control scheme drives it.
class VehicleControl : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<VehicleControl>& t) {
        t.name("VehicleControl").op("StopInput", &VehicleControl::StopInput);
    }

    inline static engine::Ref<VehicleControl> instance;

    // true: the bus stands still with the driver's inputs cleared; false: the driver has it again.
    void StopInput(bool value);
};

}  // namespace bus
