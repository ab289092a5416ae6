#pragma once

#include "platform/engine/physics/collider.h"

namespace engine {

// A sphere of `radius` around `center`; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
  public:
    static void describe(TypeBuilder<SphereCollider>& t) {
        t.name("SphereCollider");
        describeTrigger(t);
        t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
    }

    float radius = 0.5f;

  protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& error) override;
};

}  // namespace engine
