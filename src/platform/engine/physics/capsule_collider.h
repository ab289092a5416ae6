#pragma once

#include "platform/engine/physics/collider.h"

namespace engine {

// A capsule along the object's y axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
  public:
    static void describe(TypeBuilder<CapsuleCollider>& t) {
        t.name("CapsuleCollider");
        describeTrigger(t);
        t.field("center", &CapsuleCollider::center)
            .field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height);
    }

    float radius = 0.5f;
    float height = 2.0f;

  protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& error) override;
};

}  // namespace engine
