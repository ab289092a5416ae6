#include "platform/engine/animation/animator.h"

#include <algorithm>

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
}

void Animator::moveDoors(float dt) {
    float command = getFloat(kOpenClose);
    if (command == 0) return;
    float target = command > 0 ? 1.0f : 0.0f;
    if (openAmount_ == target) return;
    float step = openTime > 0 ? dt / openTime : 1.0f;
    openAmount_ =
        target > openAmount_ ? std::min(openAmount_ + step, target) : std::max(openAmount_ - step, target);
    poseLeaves();
}

void Animator::poseLeaves() {
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        const Leaf& leaf = leaves_[i];
        SceneObject* o = leaf.object.get();
        if (!o) continue;
        // Every other leaf turns and slides the other way, so a pair of doors parts in the middle.
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        o->setLocalPosition(leaf.closedPosition + doorSlide * (side * openAmount_));
        o->setLocalRotation(leaf.closedRotation *
                            Quat::angleAxis(side * doorOpenAngle * openAmount_, Vec3::up()));
    }
}

}  // namespace engine
