/*
 * Holds the object's rigid body by turning it kinematic and frees it by turning it dynamic again,
 * with pause and release both going through setPaused.
 */
#include "platform/vehicle_physics/rigid_body_pause.h"

#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/physics/rigid_body.h"

namespace vehicle_physics {

void RigidBodyPause::describe(engine::TypeBuilder<RigidBodyPause>& t) {
    t.name("RigidBodyPause")
        .op("Pause", &RigidBodyPause::pause)
        .op("Release", &RigidBodyPause::release)
        .op("SetPaused", &RigidBodyPause::setPaused);
}

void RigidBodyPause::start() {
    if (!body_) body_ = getComponent<engine::RigidBody>();
    if (!body_) log().error(object().path() + ": RigidBodyPause has no RigidBody to hold");
}

void RigidBodyPause::setPaused(bool paused) {
    paused_ = paused;
    // The lookup is repeated because a call may come before start has run; with no body the flag
    // is still recorded but nothing is held.
    if (!body_) body_ = getComponent<engine::RigidBody>();
    engine::RigidBody* body = body_.get();
    if (!body) return;
    // Stopped on both sides of the switch: held still while paused, and starting from rest when let go.
    body->setVelocity({});
    body->setAngularVelocity({});
    body->setKinematic(paused);
    body->setVelocity({});
    body->setAngularVelocity({});
}

}  // namespace vehicle_physics
