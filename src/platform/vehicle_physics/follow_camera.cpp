/*
 * Places the camera once per frame in lateUpdate(), which picks the placement by mode. The
 * placements that have a target set a wanted position first and then go through keepClear(), which
 * casts rays from a pivot over the target and shortens the line at the first foreign collider.
 * clearPoint() does that ray work without moving anything, so clearOfObstacles() can answer the
 * same question for outside callers. Orbit angles carry over between frames until the mode or
 * target changes, and beginOrbit() then derives them afresh from where the camera stands.
 */
#include "platform/vehicle_physics/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/input_state.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics_world.h"

namespace vehicle_physics {

using engine::Quat;
using engine::Vec3;

namespace {

// A target made of several bodies (a bus and its back part) hangs them under one root.
const engine::SceneObject& rootOf(const engine::SceneObject& o) {
    const engine::SceneObject* r = &o;
    while (r->parent())
        r = r->parent();
    return *r;
}

bool isUnder(const engine::SceneObject& o, const engine::SceneObject& root) {
    for (const engine::SceneObject* p = &o; p; p = p->parent()) {
        if (p == &root) return true;
    }
    return false;
}

// A ray passes this many of the target's own colliders at most before it is taken as clear.
constexpr int kOwnCollidersPassed = 8;

}  // namespace

void describe(engine::EnumBuilder<CameraMode>& e) {
    e.name("CameraMode")
        .value("Fixed", CameraMode::Fixed)
        .value("SmoothFollow", CameraMode::SmoothFollow)
        .value("MouseOrbit", CameraMode::MouseOrbit)
        .value("None", CameraMode::None);
}

void FollowCamera::describe(engine::TypeBuilder<FollowCamera>& t) {
    t.name("FollowCamera")
        .field("mode", &FollowCamera::mode)
        .field("target", &FollowCamera::target)
        .field("fixedPositionTarget", &FollowCamera::fixedPositionTarget)
        .field("height", &FollowCamera::height)
        .field("distance", &FollowCamera::distance)
        .field("damping", &FollowCamera::damping)
        .field("minPitch", &FollowCamera::minPitch)
        .field("maxPitch", &FollowCamera::maxPitch)
        .field("orbitSpeed", &FollowCamera::orbitSpeed)
        .field("lookHeight", &FollowCamera::lookHeight)
        .field("lookAhead", &FollowCamera::lookAhead)
        .field("clearance", &FollowCamera::clearance);
}

void FollowCamera::start() {
    // orbit() hands these to std::clamp, which is undefined when the lower bound exceeds the
    // upper.
    if (minPitch > maxPitch) {
        log().error(object().path() + ": FollowCamera.minPitch " + std::to_string(minPitch) +
                    " is above maxPitch " + std::to_string(maxPitch) + ", swapping them");
        std::swap(minPitch, maxPitch);
    }
}

void FollowCamera::lateUpdate() {
    // Leaving the orbit forgets it, so coming back goes through beginOrbit() and picks up the
    // camera's new place.
    if (mode != CameraMode::MouseOrbit) orbiting_ = false;
    switch (mode) {
        case CameraMode::Fixed:
            placeFixed();
            if (target && fixedPositionTarget)
                keepClear(*target, target->position() + Vec3::up() * lookHeight);
            break;
        case CameraMode::SmoothFollow:
            if (target) smoothFollow(*target);
            break;
        case CameraMode::MouseOrbit:
            if (target) orbit(*target);
            break;
        case CameraMode::None:
            break;
    }
}

void FollowCamera::placeFixed() {
    if (engine::SceneObject* spot = fixedPositionTarget.get())
        object().setPose(spot->position(), spot->rotation());
}

void FollowCamera::smoothFollow(const engine::SceneObject& t) {
    // The heading on the ground: a bus pitching over a kerb should not swing the camera up and down.
    Vec3 flat = t.forward();
    flat.y = 0;
    // A target pointing straight up or down has no heading on the ground, so the last good one
    // stays in use.
    if (flat.lengthSquared() > 1e-6f) heading_ = flat.normalized();
    Vec3 desired = t.position() - heading_ * distance + Vec3::up() * height;
    // Scaled time: the bus stands still while the game is paused, and so does its camera.
    float keep = damping > 0 ? std::exp(-damping * engine().time().deltaTime()) : 0.0f;
    // Exponential decay keeps the lag independent of frame rate: at damping 4 a 0.1 s frame keeps
    // exp(-0.4), about 67 percent of the gap, and two 0.05 s frames together keep the same.
    object().setPosition(desired + (object().position() - desired) * keep);
    // Comes before lookAt() so the view is aimed from the final position. The next frame smooths
    // from this pulled-in place, so the camera eases back out once the obstacle is gone.
    keepClear(t, t.position() + Vec3::up() * lookHeight);
    object().lookAt(t.position() + Vec3::up() * lookHeight + heading_ * lookAhead);
}

void FollowCamera::beginOrbit(const engine::SceneObject& t) {
    Vec3 look = t.position() - object().position();
    if (look.lengthSquared() < 1e-8f) look = t.forward();
    look = look.normalized();
    // Inverts the placement in orbit(): a camera 10 behind and 10 above a target facing +z looks
    // along (0, -0.707, 0.707), which gives yaw 0 and pitch 45.
    yaw_ = std::atan2(look.x, look.z) * Quat::kRadToDeg;
    // Rounding can push a unit vector's component just past 1, where asin would return NaN.
    pitch_ = std::asin(std::clamp(-look.y, -1.0f, 1.0f)) * Quat::kRadToDeg;
    orbiting_ = true;
    orbitTarget_ = target;
}

void FollowCamera::orbit(const engine::SceneObject& t) {
    if (!orbiting_ || !(orbitTarget_ == target)) beginOrbit(t);
    const engine::InputState& input = engine().system<engine::InputState>();
    if (input.pointerHeld()) {
        yaw_ = Quat::wrapDegrees(yaw_ + input.dragX() * orbitSpeed);
        pitch_ -= input.dragY() * orbitSpeed;  // Dragging up lowers the camera toward the horizon.
    }
    // Clamped even without a drag, so an orbit taken up from too steep a view comes into range at
    // once.
    pitch_ = std::clamp(pitch_, minPitch, maxPitch);
    Quat turn = Quat::euler(pitch_, yaw_, 0);
    object().setPose(t.position() - turn * Vec3::forward() * distance, turn);
    keepClear(t, t.position() + Vec3::up() * lookHeight);
}

void FollowCamera::keepClear(const engine::SceneObject& t, Vec3 pivot) {
    object().setPosition(clearPoint(t, pivot, object().position()));
}

Vec3 FollowCamera::clearOfObstacles(Vec3 wanted) const {
    const engine::SceneObject* t = target.get();
    return t ? clearPoint(*t, t->position() + Vec3::up() * lookHeight, wanted) : wanted;
}

Vec3 FollowCamera::clearPoint(const engine::SceneObject& t, Vec3 pivot, Vec3 wanted) const {
    const Vec3 line = wanted - pivot;
    const float length = line.length();
    if (length < 1e-3f) return wanted;
    const Vec3 along = line / length;
    const engine::PhysicsWorld& physics = engine().system<engine::PhysicsWorld>();
    const engine::SceneObject& own = rootOf(t);
    Vec3 from = pivot;
    for (int passed = 0; passed < kOwnCollidersPassed; ++passed) {
        std::optional<engine::RaycastHit> hit = physics.raycast(from, wanted);
        if (!hit) return wanted;
        // A hit without a collider counts as an obstacle, because nothing ties it to the target.
        if (!hit->collider || !isUnder(hit->collider->object(), own)) {
            // Measured from the pivot, not from the last restart: a hit 5 away with clearance 0.4
            // puts the camera at 4.6, and a hit nearer than the clearance puts it on the pivot.
            const float reach = std::max(Vec3::distance(pivot, hit->point) - clearance, 0.0f);
            return pivot + along * reach;
        }
        // Starts the next ray just beyond the target's own surface, so it does not hit the same
        // spot again.
        from = hit->point + along * 0.01f;
    }
    return wanted;
}

}  // namespace vehicle_physics
