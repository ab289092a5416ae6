/*
 * Turns the place and speed of the bus into one pedal and one wheel position per step. decide
 * picks a goal, takes its bearing and distance, derives a wanted speed from them and chooses the
 * pedal; drive then applies both to the scheme on screen. The stuck check keeps its anchor and
 * times between calls, so `now` has to come from one clock that does not run back.
 */
#include "app/autoplay/driving_autopilot.h"

#include <algorithm>
#include <cmath>

#include "level/arrow.h"
#include "level/game_play_info.h"
#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/core/scene_object.h"

namespace app {

namespace {

constexpr float kFreeDriveLookAhead = 40;

const engine::SceneObject* shownCheckpoint() {
    const bus::Arrow* arrow = bus::Arrow::Instance.get();
    const engine::SceneObject* checkpoint = arrow ? arrow->Target.get() : nullptr;
    return checkpoint && checkpoint->activeInHierarchy() ? checkpoint : nullptr;
}

// Leaves height out, so a marker floating above the road is no farther off.
float flatDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

DrivingAutopilot::DrivingAutopilot(engine::Engine& engine)
    : finger_(engine.world()), single_(finger_), dual_(finger_) {}

void DrivingAutopilot::step(double now) {
    if (auto command = decide(now)) drive(*command);
}

// Backing off, the tail swings the other way, so the wheel goes the other way to point the nose at it.
std::optional<DrivingAutopilot::Command> DrivingAutopilot::decide(double now) {
    auto* bus = bus::GamePlayInfo::entry(&bus::GamePlayInfo::player);
    auto* controller = bus::GamePlayInfo::entry(&bus::GamePlayInfo::vehicle_controller);
    if (!bus || !controller || !(single_.shown() || dual_.shown())) return std::nullopt;
    bool isBay = false;
    std::optional<engine::Vec3> goal = target(*bus, isBay);
    // With no goal the aim lies 40 m dead ahead at bearing 0, so the bus cruises straight on.
    engine::Vec3 aim = goal.value_or(bus->position() + bus->forward() * kFreeDriveLookAhead);
    float bearing = goal ? bearingTo(*bus, aim) : 0;
    float wanted = wantedSpeed(bearing, flatDistance(bus->position(), aim), isBay);
    Pedal pedal = choosePedal(bus->position(), controller->forwardSpeed(), wanted, now);
    // A goal 17.5 degrees to the right gives 0.5; one at 70 degrees is clamped to 1, or -1 in
    // reverse.
    float axis = std::clamp(bearing / kFullLock, -1.0f, 1.0f);
    return Command{pedal, pedal == Pedal::Reverse ? -axis : axis};
}

std::optional<engine::Vec3> DrivingAutopilot::target(const engine::SceneObject& bus, bool& isBay) {
    const engine::SceneObject* checkpoint = shownCheckpoint();
    const engine::SceneObject* bay = bays_.current();
    engine::Vec3 at = bus.position();
    // At equal distances the checkpoint wins.
    isBay =
        bay && (!checkpoint || flatDistance(at, bay->position()) < flatDistance(at, checkpoint->position()));
    if (isBay) return bay->position();
    if (checkpoint) return checkpoint->position();
    return std::nullopt;
}

// Degrees from the nose to the point, clockwise (to the right) positive, on the ground plane.
float DrivingAutopilot::bearingTo(const engine::SceneObject& bus, engine::Vec3 point) const {
    engine::Vec3 local = bus.inverseTransformPoint(point);
    return std::atan2(local.x, local.z) * engine::Quat::kRadToDeg;
}

float DrivingAutopilot::wantedSpeed(float bearing, float distance, bool isBay) const {
    // Tested before the bearing, so close to a bay the bus creeps in even when it is well off the
    // nose.
    if (isBay && distance < kBayApproach) return kIntoBay;
    return std::abs(bearing) > kFullLock ? kTurning : kCruise;
}

Pedal DrivingAutopilot::choosePedal(engine::Vec3 at, float speed, float wanted, double now) {
    if (now < reverseUntil_) return Pedal::Reverse;
    if (std::abs(speed) > kTurning) retries_ = 0;
    if (stuck(at, now)) {
        // Back-offs in a row last 2, 3 and 4 s, then 2 s again, so a retry does not just repeat
        // the one before.
        reverseUntil_ = now + kBackOff + retries_++ % 3;
        return Pedal::Reverse;
    }
    // The gap between the limits keeps the pedals from flickering: at a wanted 9 m/s it drives
    // below 8.5, brakes above 10.5 and coasts between.
    if (speed > wanted + 1.5f) return Pedal::Brake;
    if (speed < wanted - 0.5f) return Pedal::Forward;
    return Pedal::Coast;
}

// Pushing against a wall the wheels shudder back and forth, so headway is judged by place, not speed.
bool DrivingAutopilot::stuck(engine::Vec3 at, double now) {
    if (flatDistance(at, anchor_) > kStuckRadius) {
        anchor_ = at;
        anchoredAt_ = now;
        return false;
    }
    if (now - anchoredAt_ < kStuckAfter) return false;
    // The count restarts as the back-off begins and runs on through it: after 2 s in reverse, a
    // bus still near the anchor has 1 s left to get clear before it counts as stuck again.
    anchoredAt_ = now;
    return true;
}

void DrivingAutopilot::drive(const Command& command) {
    // The dual scheme takes precedence if both are shown, and wheel and pedals come from the same
    // one.
    const bool dual = dual_.shown();
    controls::SteeringWheel* wheel = dual ? dual_.wheel() : single_.wheel();
    if (wheel) wheel->setAngleFromAxis(command.axis);
    if (dual) {
        dual_.apply(command.pedal);
    } else {
        single_.apply(command.pedal);
    }
}

}  // namespace app
