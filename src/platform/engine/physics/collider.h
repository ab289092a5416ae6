#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"
#include "platform/engine/physics/physics_pose.h"
#include "platform/engine/physics/physics_proxy.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class RigidBody;

// A shape on a scene object. With a RigidBody on the object or an ancestor it is part of that body;
// without one it is static and follows its object when game code moves it. A trigger collides with
// nothing and reports enter and exit instead, to every component on both objects. Its fields are read
// when it goes live (a change to them shows after it is next enabled); its object's scale is followed.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;

    // The body this collider belongs to or rides on; null for a static collider.
    RigidBody* attachedRigidBody() const { return proxy_.body; }
    // In the world now: enabled on an active object, and not yet disabled or destroyed.
    bool inWorld() const { return physics_ != nullptr; }
    // Order of creation, which also orders the trigger events of one step.
    std::uint64_t creationOrder() const { return creationOrder_; }
    // Null while out of the world, or when the collider's data make no shape.
    btCollisionShape* shape() const { return shape_.get(); }

    // A trigger that only cares about what moves (a vehicle's sensor ahead of it) can leave the static
    // colliders out: the broadphase then never pairs it with the scenery it passes, which would
    // otherwise be tested for overlap every step. Takes effect at once.
    void setSensesStatic(bool on);
    bool sensesStatic() const { return sensesStatic_; }

    bool isTrigger = false;
    // False: rays stop at it (a camera keeps out of it), but nothing collides with it or is set off by
    // it, as with the leaves of a tree that a bus brushes past. On a body it rides along as an object of
    // its own, as a trigger does.
    bool blocksBodies = true;
    Vec3 center;

  protected:
    template <class T>
    static void describeTrigger(TypeBuilder<T>& t) {
        t.field("isTrigger", &T::isTrigger).field("blocksBodies", &T::blocksBodies);
    }
    // The shape at the object's world scale, or null with the reason in `error`.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& error) = 0;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    // Static colliders and triggers: a Bullet object of their own, a rigid body where it can push one.
    std::unique_ptr<btCollisionObject> own_;
    PhysicsProxy proxy_;
    int childIndex_ = -1;  // Within the body's compound.
    Vec3 shapeScale_;      // The scale the shape was made at.
    WorldPose lastPose_;   // Where the object was when its pose last reached Bullet.
    bool moving_ = false;  // A static collider moved by its transform: tracked like a kinematic body.
    bool sensesStatic_ = true;
    std::uint64_t creationOrder_;
};

}  // namespace engine
