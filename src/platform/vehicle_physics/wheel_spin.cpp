/*
 * Poses a drawn wheel from its vehicle's forward speed and steering. The rotation found at start
 * is kept as the rest pose, and each update builds the local rotation anew from it, so only the
 * rolled angle accumulates.
 */
#include "platform/vehicle_physics/wheel_spin.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/vehicle_physics/vehicle_controller.h"

namespace vehicle_physics {

void WheelSpin::describe(engine::TypeBuilder<WheelSpin>& t) {
    t.name("WheelSpin")
        .field("vehicle", &WheelSpin::vehicle)
        .field("wheel", &WheelSpin::wheel)
        .field("radius", &WheelSpin::radius);
}

void WheelSpin::start() {
    rest_ = object().localRotation();
}

void WheelSpin::update() {
    const VehicleController* v = vehicle.get();
    if (!v || radius <= 0) return;
    float dt = engine().time().deltaTime();
    // Speed over radius is an angle in radians per second: 10 over 0.5 is 20, about 18 degrees in
    // a 0.016 s frame. fmod keeps the sign, so reversing gives negative angles.
    rolled_ = std::fmod(rolled_ + v->forwardSpeed() / radius * dt * engine::Quat::kRadToDeg, 360.0f);
    bool steered = wheel >= 0 && wheel < static_cast<int>(v->wheels.size()) &&
                   v->wheels[static_cast<std::size_t>(wheel)].steered;
    float steer = steered ? std::clamp(v->steer, -1.0f, 1.0f) * v->maxSteerAngle : 0.0f;
    // A positive turn about x brings the top of the wheel forward, as rolling forward does.
    object().setLocalRotation(rest_ * engine::Quat::angleAxis(steer, engine::Vec3::up()) *
                              engine::Quat::angleAxis(rolled_, engine::Vec3::right()));
}

}  // namespace vehicle_physics
