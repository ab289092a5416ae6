/*
 * Wraps one Bullet body and hands it to the physics world on enable, taking it back on disable or
 * destruction. Motion calls go straight to the Bullet body, while a change of kind goes through
 * the world. A null physics_ means the body is in no world, and leaving is then skipped.
 */
#include "platform/engine/physics/rigid_body.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_world.h"

namespace engine {

void describe(EnumBuilder<RigidBodyKind>& e) {
    e.name("RigidBodyKind")
        .value("Dynamic", RigidBodyKind::Dynamic)
        .value("Kinematic", RigidBodyKind::Kinematic)
        .value("Static", RigidBodyKind::Static);
}

btCollisionShape* RigidBody::placeholderShape() {
    // Stateless, so one serves every engine.
    static btEmptyShape shape;
    return &shape;
}

// Bullet keeps the raw address of proxy_, so the component has to stay where it was built. With
// compound_ declared before body_, the body is destroyed first.
RigidBody::RigidBody()
    : compound_(std::make_unique<btCompoundShape>()),
      body_(std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(1, nullptr, placeholderShape()))) {
    proxy_.body = this;
    body_->setUserPointer(&proxy_);
    body_->setUserIndex3(PhysicsWorld::kProxyTag);
}

RigidBody::~RigidBody() {
    if (physics_) physics_->remove(*this);
}

void RigidBody::onEnable() {
    engine().system<PhysicsWorld>().add(*this);
}

void RigidBody::onDisable() {
    if (physics_) physics_->remove(*this);
}

Vec3 RigidBody::velocity() const {
    return fromBullet(body_->getLinearVelocity());
}

void RigidBody::setVelocity(Vec3 velocity) {
    body_->setLinearVelocity(toBullet(velocity));
    // Bullet doesn't integrate a sleeping body, so without waking it the new velocity would have
    // no effect.
    body_->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return fromBullet(body_->getAngularVelocity());
}

void RigidBody::setAngularVelocity(Vec3 velocity) {
    body_->setAngularVelocity(toBullet(velocity));
    body_->activate(true);
}

void RigidBody::addForce(Vec3 force) {
    body_->applyCentralForce(toBullet(force));
    body_->activate(true);
}

void RigidBody::setKinematic(bool kinematic) {
    // Read before the flags below change its answer; setting the kind it already has only records
    // the override.
    bool was = isKinematic();
    kinematicSet_ = true;
    kinematic_ = kinematic;
    if (was != kinematic && physics_) physics_->changeKind(*this);
}

bool RigidBody::isSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::sleep() {
    // Cleared first, or the old motion would resume on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    body_->activate(true);
}

}  // namespace engine
