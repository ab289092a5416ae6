/*
 * Ties a collider's stay in the physics world to its component calls: enabling adds it, disabling
 * or destruction removes it.
 */
#include "platform/engine/physics/collider.h"

#include <atomic>

#include "platform/engine/core/engine.h"
#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_world.h"

namespace engine {

namespace {

// Atomic, so colliders constructed on different threads still get distinct numbers.
std::uint64_t nextCreationOrder() {
    static std::atomic<std::uint64_t> next{0};
    return next++;
}

}  // namespace

Collider::Collider() : creationOrder_(nextCreationOrder()) {}

Collider::~Collider() {
    if (physics_) physics_->remove(*this);
}

void Collider::onEnable() {
    engine().system<PhysicsWorld>().add(*this);
}

void Collider::setSensesStatic(bool on) {
    if (sensesStatic_ == on) return;
    sensesStatic_ = on;
    // Out of the world, the flag is only stored.
    if (physics_) physics_->refilter(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->remove(*this);
}

}  // namespace engine
