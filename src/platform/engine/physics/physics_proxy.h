#pragma once

namespace engine {

class Collider;
class RigidBody;

// What one of our Bullet objects stands for. Its user pointer points here, so contacts and ray hits
// lead back to components without a lookup.
struct PhysicsProxy {
    Collider* collider = nullptr;  // A collider with a Bullet object of its own (static, or a trigger).
    RigidBody* body = nullptr;     // The body whose compound this is, or the body a trigger rides on.
    bool trigger = false;
    bool dynamic = false;
    bool sensesStatic = true;  // A trigger: whether the broadphase pairs it with static colliders.
    bool blocksBodies = true;  // False: seen by rays only, never paired in the broadphase.
};

}  // namespace engine
