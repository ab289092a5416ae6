#include "desktop/render/frustum.h"

namespace desktop {

Frustum::Frustum(const Mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others (clip space's
    // -w <= x, y, z <= w), scaled so that distances come out in world units.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            float sign = side == 0 ? 1.0f : -1.0f;
            engine::Vec3 n{m.at(3, 0) + sign * m.at(axis, 0), m.at(3, 1) + sign * m.at(axis, 1),
                           m.at(3, 2) + sign * m.at(axis, 2)};
            float d = m.at(3, 3) + sign * m.at(axis, 3);
            float length = n.length();
            if (length > 1e-12f) {
                n = n / length;
                d /= length;
            }
            planes_[static_cast<std::size_t>(axis * 2 + side)] = {n, d};
        }
    }
}

bool Frustum::mayContain(engine::Vec3 centre, float radius) const {
    for (const Plane& p : planes_) {
        if (p.normal.dot(centre) + p.offset < -radius) return false;
    }
    return true;
}

}  // namespace desktop
