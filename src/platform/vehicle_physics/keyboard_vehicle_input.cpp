/*
 * Turns held keys into throttle, steer and handbrake values each frame, writing zeros when no key
 * is down. start() settles which controller is driven; if there is none it logs an error, and
 * update() does nothing.
 */
#include "platform/vehicle_physics/keyboard_vehicle_input.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/core/input_state.h"
#include "platform/engine/core/scene_object.h"

namespace vehicle_physics {

using engine::Key;

void KeyboardVehicleInput::describe(engine::TypeBuilder<KeyboardVehicleInput>& t) {
    t.name("KeyboardVehicleInput").field("controller", &KeyboardVehicleInput::controller);
}

void KeyboardVehicleInput::start() {
    if (!controller) controller = getComponent<VehicleController>();
    if (!controller)
        log().error(object().path() + ": KeyboardVehicleInput has no VehicleController to drive");
}

void KeyboardVehicleInput::update() {
    VehicleController* vc = controller.get();
    if (!vc) return;
    const engine::InputState& keys = engine().system<engine::InputState>();
    auto either = [&](Key a, Key b) { return keys.isDown(a) || keys.isDown(b) ? 1.0f : 0.0f; };
    // Opposite keys cancel out: Up with S gives 1 - 1 = 0, while Up with W still gives 1, not 2.
    vc->setThrottle(either(Key::Up, Key::W) - either(Key::Down, Key::S));
    vc->setSteer(either(Key::Right, Key::D) - either(Key::Left, Key::A));
    vc->setHandbrake(keys.isDown(Key::Space) ? 1.0f : 0.0f);
}

}  // namespace vehicle_physics
