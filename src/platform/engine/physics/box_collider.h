#pragma once

#include "platform/engine/physics/collider.h"

namespace engine {

// A box of `size` around `center`, in its object's space.
class BoxCollider : public Collider {
  public:
    static void describe(TypeBuilder<BoxCollider>& t) {
        t.name("BoxCollider");
        describeTrigger(t);
        t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
    }

    Vec3 size = Vec3::one();

  protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& error) override;
};

}  // namespace engine
