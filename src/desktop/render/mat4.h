#pragma once

#include <array>

#include "platform/engine/core/quat.h"
#include "platform/engine/core/vec3.h"

namespace desktop {

// A 4x4 matrix in OpenGL's column-major layout, so it goes to a shader as it is.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(engine::Vec3 t);
    static Mat4 scaling(engine::Vec3 s);
    static Mat4 rotation(engine::Quat q);
    // Translation * rotation * scale: how a transform places its children.
    static Mat4 pose(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
    // The world-to-eye matrix of a viewer at `position` with `rotation`, for GL's right-handed eye space:
    // our z forward becomes GL's -z.
    static Mat4 view(engine::Vec3 position, engine::Quat rotation);
    static Mat4 perspective(float verticalFovDegrees, float aspect, float near, float far);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const;
    engine::Vec3 transformPoint(engine::Vec3 p) const;  // With the perspective divide.
    Mat4 inverse() const;
    // The upper 3x3's inverse transpose, for normals under non-uniform scale (column-major, 9 values).
    std::array<float, 9> normalMatrix() const;

    const float* data() const { return m.data(); }
};

}  // namespace desktop
