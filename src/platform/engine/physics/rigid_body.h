#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"
#include "platform/engine/physics/physics_pose.h"
#include "platform/engine/physics/physics_proxy.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class RigidBodyKind { Dynamic, Kinematic, Static };

void describe(EnumBuilder<RigidBodyKind>& e);

// A body made of the colliders on its object and on children that have no body of their own. A dynamic
// body moves under forces and writes its pose to its object; a kinematic one follows its object and
// pushes dynamic bodies aside; a static one stays where its object is. Its fields are read when it goes
// live; setKinematic changes the kind at run time.
class RigidBody : public Component {
  public:
    RigidBody();
    ~RigidBody() override;

    static void describe(TypeBuilder<RigidBody>& t) {
        t.name("RigidBody")
            .field("kind", &RigidBody::kind)
            .field("mass", &RigidBody::mass)
            .field("linearDamping", &RigidBody::linearDamping)
            .field("angularDamping", &RigidBody::angularDamping)
            .field("friction", &RigidBody::friction)
            .field("centerOfMass", &RigidBody::centerOfMass);
    }

    void onEnable() override;
    void onDisable() override;

    // The Bullet body, the same one for this component's whole life; it is in the dynamics world while
    // the component is live. Its shape and mass are set when the component goes live.
    btRigidBody* body() const { return body_.get(); }
    bool inWorld() const { return physics_ != nullptr; }

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // Radians per second about each axis.
    void setAngularVelocity(Vec3 velocity);
    void addForce(Vec3 force);
    // A kinematic body at run time (the rigid-body pause): it holds still where its object is and
    // comes back dynamic, at rest, when released.
    bool isKinematic() const { return kinematicSet_ ? kinematic_ : kind == RigidBodyKind::Kinematic; }
    void setKinematic(bool kinematic);
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    // The colliders that make up the body, in the order of its compound shape.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    RigidBodyKind kind = RigidBodyKind::Dynamic;
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float friction = 0.5f;
    Vec3 centerOfMass;

  private:
    friend class PhysicsWorld;

    // The shape of a body without colliders: it still moves, but touches nothing.
    static btCollisionShape* placeholderShape();

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;
    PhysicsProxy proxy_;
    WorldPose lastPose_;               // The object's pose as Bullet last saw it or wrote it.
    std::uint64_t pushedInRound_ = 0;  // The physics world's last pose push that pushed this body.
    bool kinematicSet_ = false;        // setKinematic was called: it overrides `kind`.
    bool kinematic_ = false;
    bool moving_ = false;       // A static body moved by its transform: tracked like a kinematic one.
    bool neverSleeps_ = false;  // Someone turned deactivation off while it was dynamic: restored on release.
};

}  // namespace engine
