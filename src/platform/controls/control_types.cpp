/*
 * Adds the steering wheel component to the shared type registry.
 */
#include "platform/controls/control_types.h"

#include "platform/controls/steering_wheel.h"

namespace controls {

void registerControlTypes() {
    engine::TypeRegistry::instance().add<SteeringWheel>();
}

}  // namespace controls
