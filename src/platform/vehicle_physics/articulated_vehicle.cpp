/*
 * Holds two rigid bodies together with a Bullet hinge that is built on demand and dropped when
 * either body goes away. start() checks the settings, and fixedUpdate() then compares the hinge's
 * bodies with the parts' current ones, removing a stale hinge and joining again once both bodies
 * are in the world. Before joining, each part gets a JointedPart that calls back into unjoin()
 * when it is disabled.
 */
#include "platform/vehicle_physics/articulated_vehicle.h"

#include <cmath>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/vehicle_physics/jointed_part.h"

namespace vehicle_physics {

using engine::Vec3;

struct ArticulatedVehicle::Impl {
    void join(engine::PhysicsWorld& world, btRigidBody& a, btRigidBody& b, Vec3 joint, Vec3 axis,
              float limit);
    void unjoin();

    // The world the hinge was added to, so that unjoin() removes it from the same one; null while
    // there is no hinge.
    engine::PhysicsWorld* physics = nullptr;
    std::unique_ptr<btHingeConstraint> hinge;
    bool valid = false;
};

namespace {

btRigidBody* liveBody(const engine::Ref<engine::SceneObject>& part) {
    engine::RigidBody* rb = part ? part->getComponent<engine::RigidBody>() : nullptr;
    return rb && rb->inWorld() ? rb->body() : nullptr;
}

}  // namespace

ArticulatedVehicle::ArticulatedVehicle() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ArticulatedVehicle::~ArticulatedVehicle() = default;

void ArticulatedVehicle::describe(engine::TypeBuilder<ArticulatedVehicle>& t) {
    t.name("ArticulatedVehicle")
        .field("front", &ArticulatedVehicle::front)
        .field("back", &ArticulatedVehicle::back)
        .field("jointPoint", &ArticulatedVehicle::jointPoint)
        .field("maxBendAngle", &ArticulatedVehicle::maxBendAngle);
}

void ArticulatedVehicle::start() {
    auto complain = [&](const char* field, const std::string& problem) {
        log().error(object().path() + ": ArticulatedVehicle." + field + " " + problem);
    };
    impl_->valid = false;
    if (!front)
        complain("front", "is not set");
    else if (!front->getComponent<engine::RigidBody>())
        complain("front", "has no RigidBody");
    else if (!back)
        complain("back", "is not set");
    else if (!back->getComponent<engine::RigidBody>())
        complain("back", "has no RigidBody");
    else if (front == back)
        complain("back", "is the front itself");
    else
        impl_->valid = true;
    // The negated range test also catches NaN, which fails both comparisons.
    if (!(maxBendAngle > 0 && maxBendAngle < 180)) {
        complain("maxBendAngle", "must lie between 0 and 180, using 45");
        maxBendAngle = 45;
    }
}

bool ArticulatedVehicle::joined() const {
    return impl_->hinge != nullptr;
}

float ArticulatedVehicle::bendAngle() const {
    if (!front || !back) return 0;
    // The back's heading seen from the front, on the front's own ground plane.
    Vec3 heading = front->rotation().inverse() * back->forward();
    // With the back turned 90 degrees to the right, heading is (1, 0, 0) and atan2(1, 0) gives 90;
    // in line it is (0, 0, 1) and gives 0.
    return std::atan2(heading.x, heading.z) * engine::Quat::kRadToDeg;
}

void ArticulatedVehicle::fixedUpdate() {
    btRigidBody* a = impl_->valid ? liveBody(front) : nullptr;
    btRigidBody* b = impl_->valid ? liveBody(back) : nullptr;
    Impl& impl = *impl_;
    // A body that was replaced or left the world no longer matches, so its hinge must go before a
    // new one can be made.
    if (impl.hinge && (&impl.hinge->getRigidBodyA() != a || &impl.hinge->getRigidBodyB() != b)) impl.unjoin();
    if (impl.hinge || !a || !b) return;
    guard(*front);
    guard(*back);
    impl.join(engine().system<engine::PhysicsWorld>(), *a, *b, front->transformPoint(jointPoint), front->up(),
              maxBendAngle * engine::Quat::kDegToRad);
}

void ArticulatedVehicle::unjoin() {
    impl_->unjoin();
}

void ArticulatedVehicle::onDisable() {
    impl_->unjoin();
}

// Adds one guard per vehicle at most, so joining again after unjoin() does not pile up components
// on the part.
void ArticulatedVehicle::guard(engine::SceneObject& part) {
    for (JointedPart* existing : part.getComponents<JointedPart>()) {
        if (existing->vehicle.get() == this) return;
    }
    part.addComponent<JointedPart>()->vehicle = this;
}

void ArticulatedVehicle::onDestroy() {
    impl_->unjoin();
}

void ArticulatedVehicle::Impl::join(engine::PhysicsWorld& world, btRigidBody& a, btRigidBody& b, Vec3 joint,
                                    Vec3 axis, float limit) {
    // Frames taken from where the parts stand now, so joining never yanks them.
    btTransform toA = a.getCenterOfMassTransform().inverse();
    btTransform toB = b.getCenterOfMassTransform().inverse();
    btVector3 pivot = engine::toBullet(joint);
    btVector3 up = engine::toBullet(axis);
    // The hinge takes pivot and axis in each body's own frame: the point goes through the whole
    // inverse transform, the direction through its rotation only.
    hinge = std::make_unique<btHingeConstraint>(a, b, toA * pivot, toB * pivot, toA.getBasis() * up,
                                                toB.getBasis() * up);
    hinge->setLimit(-limit, limit);
    // The parts overlap at the joint; they must not push each other apart there.
    world.dynamics().addConstraint(hinge.get(), true);
    physics = &world;
}

// Does nothing without a hinge, so the disable, destroy and guard paths may each call it in any
// order.
void ArticulatedVehicle::Impl::unjoin() {
    if (!hinge) return;
    // The world keeps a raw pointer to the constraint, so it has to come out before reset() frees
    // it.
    if (physics) physics->dynamics().removeConstraint(hinge.get());
    hinge.reset();
    physics = nullptr;
}

}  // namespace vehicle_physics
