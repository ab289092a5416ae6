#include "platform/controls/steering_wheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/core/scene_object.h"

namespace controls {

namespace {

// Closer than this to the centre the pointer's direction is mostly noise.
constexpr float kDeadRadius = 4.0f;

float wrapSigned(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

void SteeringWheel::describe(engine::TypeBuilder<SteeringWheel>& t) {
    t.name("SteeringWheel")
        .field("maximumAngle", &SteeringWheel::maximumAngle)
        .field("returnSpeed", &SteeringWheel::returnSpeed)
        .field("axisSpeed", &SteeringWheel::axisSpeed)
        .field("width", &SteeringWheel::width)
        .field("height", &SteeringWheel::height);
}

void SteeringWheel::start() {
    // Game code divides by the maximum, so a wheel without one would steer to infinity.
    auto require = [&](float& value, bool ok, const char* field, float fallback) {
        if (ok) return;
        log().error(object().path() + ": SteeringWheel." + field + " cannot be " + std::to_string(value) +
                    ", using " + std::to_string(fallback));
        value = fallback;
    };
    require(maximumAngle, maximumAngle > 0, "maximumAngle", 450);
    require(returnSpeed, returnSpeed >= 0, "returnSpeed", 540);
    require(axisSpeed, axisSpeed >= 0, "axisSpeed", 540);
    require(width, width >= 0, "width", 300);
    require(height, height >= 0, "height", 300);
}

bool SteeringWheel::contains(float x, float y) const {
    engine::Vec3 centre = object().position();
    return std::abs(x - centre.x) <= width * 0.5f && std::abs(y - centre.y) <= height * 0.5f;
}

bool SteeringWheel::pointerDown(float x, float y) {
    if (!isActiveAndEnabled() || !contains(x, y)) return false;
    held_ = true;
    hasBearing_ = pointerBearing(x, y, lastBearing_);
    return true;
}

void SteeringWheel::pointerDrag(float x, float y) {
    if (!held_) return;
    float bearing;
    if (!pointerBearing(x, y, bearing)) return;
    if (hasBearing_) {
        // Bearings grow anticlockwise with y up; the wheel counts clockwise.
        float turned = -wrapSigned(bearing - lastBearing_);
        angle_ = std::clamp(angle_ + turned, -maximumAngle, maximumAngle);
    }
    lastBearing_ = bearing;
    hasBearing_ = true;
}

void SteeringWheel::pointerUp() {
    held_ = false;
    hasBearing_ = false;
}

void SteeringWheel::setAngleFromAxis(float axis) {
    axis_ = std::isfinite(axis) ? std::clamp(axis, -1.0f, 1.0f) : 0.0f;
}

void SteeringWheel::update() {
    if (held_) return;
    // Scaled time: while the game is paused the wheel stays where the player left it.
    if (axis_ != 0)
        turnToward(axis_ * maximumAngle, axisSpeed);
    else
        turnToward(0, returnSpeed);
}

void SteeringWheel::onDisable() {
    // A hidden wheel never hears its finger lift; let go now so it does not come back turned.
    pointerUp();
    axis_ = 0;
}

bool SteeringWheel::pointerBearing(float x, float y, float& degrees) const {
    engine::Vec3 centre = object().position();
    float dx = x - centre.x, dy = y - centre.y;
    if (dx * dx + dy * dy < kDeadRadius * kDeadRadius) return false;
    degrees = std::atan2(dy, dx) * engine::Quat::kRadToDeg;
    return true;
}

void SteeringWheel::turnToward(float target, float speed) {
    float step = speed * engine().time().deltaTime();
    angle_ = std::clamp(target, angle_ - step, angle_ + step);
    angle_ = std::clamp(angle_, -maximumAngle, maximumAngle);
}

}  // namespace controls
