#pragma once

#include <array>

#include "desktop/render/mat4.h"

namespace desktop {

// The six planes of a view-projection's visible volume, for leaving out what cannot be seen.
class Frustum {
  public:
    explicit Frustum(const Mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool mayContain(engine::Vec3 centre, float radius) const;

  private:
    struct Plane {
        engine::Vec3 normal;
        float offset = 0;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace desktop
