#pragma once

#include "platform/engine/physics/physics_bullet.h"

namespace engine {

// Which broadphase pairs go on to the narrow phase. Bullet's default groups would drop every pair of
// kinematic and static objects, and with them the triggers that kinematic movers and moving volumes
// must set off; pairs between the parts of one body, and pairs with a collider that blocks no body,
// never matter.
class PhysicsPairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
