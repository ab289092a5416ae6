/*
 * Moves an object or its children each frame according to named float parameters. Callers set a
 * value, and update passes the frame time to the walking or the door routine, whichever the
 * controller selects. awake must come first, because it records the children's rest poses; limbs
 * and leaves are then posed from those records and not from the previous frame, so rounding errors
 * do not build up.
 */
#include "platform/engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"

namespace engine {

void describe(EnumBuilder<AnimatorController>& e) {
    e.name("AnimatorController")
        .value("None", AnimatorController::None)
        .value("WalkingFigure", AnimatorController::WalkingFigure)
        .value("DoorSet", AnimatorController::DoorSet);
}

void Animator::awake() {
    // The pose a leaf has when the scene starts is its shut pose; closing returns it there exactly.
    for (const auto& child : object().children()) {
        leaves_.push_back(Leaf{Ref<SceneObject>(*child), child->localPosition(), child->localRotation()});
        const std::string& name = child->name();
        // An arm shares its sign with the opposite leg, so the two swing together; other names get
        // 0 and are not limbs.
        float side = name == "Leg L" || name == "Arm R"   ? 1.0f
                     : name == "Leg R" || name == "Arm L" ? -1.0f
                                                          : 0.0f;
        if (side != 0) limbs_.push_back(Limb{Ref<SceneObject>(*child), child->localRotation(), side});
    }
}

void Animator::update() {
    float dt = engine().time().deltaTime();
    if (controller == AnimatorController::WalkingFigure) walk(dt);
    if (controller == AnimatorController::DoorSet) moveDoors(dt);
}

void Animator::setFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        parameters_.emplace(std::string(name), value);
    else
        it->second = value;
}

float Animator::getFloat(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second;
}

void Animator::walk(float dt) {
    float step = getFloat(kForward) * walkSpeed * dt;
    if (step != 0) object().setPosition(object().position() + object().forward() * step);
    // Speed is taken without its sign, so walking backwards swings the limbs too, and a frame of
    // zero length must not divide by zero.
    if (!limbs_.empty()) swingLimbs(dt > 0 ? std::abs(step) / dt : 0.0f, dt);
}

void Animator::swingLimbs(float speed, float dt) {
    // The cycle runs with the distance walked; the swing's size follows the pace, easing in and out
    // so that starting and stopping do not snap the limbs.
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    // Walking 0.7 m of the 1.4 m stride advances the cycle by half a turn; the remainder keeps the
    // angle small enough to stay precise.
    stride_ = std::fmod(stride_ + speed * dt / kStrideLength * kTwoPi, kTwoPi);
    float pace = walkSpeed > 0 ? std::min(speed / walkSpeed, 1.0f) : 0.0f;
    float target = kMaxSwing * pace * std::sin(stride_);
    // The share of the gap closed this frame: 0.2 for 0.02 s, capped at 1 so a long frame cannot
    // overshoot.
    float ease = std::min(1.0f, dt * 10);
    float next = swing_ + (target - swing_) * ease;
    // Easing alone only creeps toward zero, so the last hundredth of a degree is dropped and the
    // limbs come fully to rest.
    if (speed == 0 && std::abs(next) < 0.01f) next = 0;
    if (next == swing_) return;
    swing_ = next;
    for (const Limb& limb : limbs_) {
        if (SceneObject* o = limb.object.get())
            o->setLocalRotation(limb.rest * Quat::angleAxis(-limb.side * swing_, Vec3::right()));
    }
}

void Animator::moveDoors(float dt) {
    // Only the sign of the command counts: 0.2 opens the doors as fast as 1 does.
    float command = getFloat(kOpenClose);
    if (command == 0) return;
    float target = command > 0 ? 1.0f : 0.0f;
    if (openAmount_ == target) return;
    // With an openTime of 0.6, a 0.03 s frame moves the doors by 0.05; an openTime of 0 finishes
    // in one frame.
    float step = openTime > 0 ? dt / openTime : 1.0f;
    openAmount_ =
        target > openAmount_ ? std::min(openAmount_ + step, target) : std::max(openAmount_ - step, target);
    poseLeaves();
}

void Animator::poseLeaves() {
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        const Leaf& leaf = leaves_[i];
        SceneObject* o = leaf.object.get();
        // A missing leaf is skipped but keeps its index, so the others do not change sides.
        if (!o) continue;
        // Every other leaf turns and slides the other way, so a pair of doors parts in the middle.
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        o->setLocalPosition(leaf.closedPosition + doorSlide * (side * openAmount_));
        o->setLocalRotation(leaf.closedRotation *
                            Quat::angleAxis(side * doorOpenAngle * openAmount_, Vec3::up()));
    }
}

}  // namespace engine
