/*
 * Builds and combines the matrices that take a point from a model to the world, to the eye and to
 * clip space. Points are column vectors, so in a product the right-hand matrix acts first. A new
 * Mat4 is the identity, and the builders rely on that by writing only the elements that differ.
 * inverse() and normalMatrix() both divide cofactors by a determinant, but answer differently when
 * it is almost zero.
 */
#include "desktop/render/mat4.h"

#include <cmath>

namespace desktop {

using engine::Quat;
using engine::Vec3;

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    Mat4 r;
    // The columns of a rotation matrix are where it sends the x, y and z axes, so turning the
    // three axis vectors gives the whole matrix.
    Vec3 columns[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = columns[c].x;
        r.at(1, c) = columns[c].y;
        r.at(2, c) = columns[c].z;
    }
    return r;
}

Mat4 Mat4::pose(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = Mat4::rotation(rotation);
    // Scaling whole columns is the same as multiplying by a scale matrix on the right, so the
    // scale acts along the object's own axes, before the turn. A scale of (2, 1, 1) doubles the
    // first column only.
    for (int c = 0; c < 3; ++c) {
        float s = c == 0 ? scale.x : c == 1 ? scale.y : scale.z;
        for (int row = 0; row < 3; ++row)
            r.at(row, c) *= s;
    }
    // Written after the scaling, so the position itself is neither turned nor scaled.
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
    // The inverse of a pose without scale, then the flip: move the viewer to the origin, undo its
    // turn, negate z. For an unturned viewer at (0, 0, -5), the world origin becomes (0, 0, 5) and
    // then (0, 0, -5), in front of a GL eye. The flip mirrors space, so it also reverses the
    // winding of triangles.
    Mat4 flipZ = scaling({1, 1, -1});
    return flipZ * Mat4::rotation(rotation.inverse()) * translation(-position);
}

Mat4 Mat4::perspective(float verticalFovDegrees, float aspect, float near, float far) {
    // The cotangent of half the angle: 90 degrees gives 1. The angle must lie between 0 and 180,
    // exclusive.
    float f = 1.0f / std::tan(verticalFovDegrees * Quat::kDegToRad * 0.5f);
    Mat4 r;
    // The identity's 1 in the last corner would otherwise add to w.
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Together with the -1 below, this maps the near plane to -1 and the far plane to 1 after the
    // divide by w = -z. With near 1 and far 3 the two terms are -2 and -3: z = -1 gives -1 / 1,
    // and z = -3 gives 3 / 3.
    r.at(2, 2) = (far + near) / (near - far);
    r.at(2, 3) = 2 * far * near / (near - far);
    r.at(3, 2) = -1;
    return r;
}

// Maps the given box to -1..1 on each axis. For left 0 and right 10, x is scaled by 0.2 and moved
// by -1. near and far are distances along -z, hence the negative z scale. The bottom row stays
// that of the identity, so w remains 1. No pair of bounds may be equal.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near, float far) {
    Mat4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -2 / (far - near);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(far + near) / (far - near);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // A separate result, so the operands stay whole while they are read, even when both are the
    // same matrix.
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += at(row, k) * o.at(k, c);
            r.at(row, c) = sum;
        }
    }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    float v[4] = {p.x, p.y, p.z, 1};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k)
            out[row] += at(row, k) * v[k];
    }
    // A w of almost zero has no finite projected point, so the coordinates are returned undivided.
    // A negative w is kept, which mirrors points behind a perspective viewer.
    float w = std::abs(out[3]) > 1e-12f ? out[3] : 1.0f;
    return {out[0] / w, out[1] / w, out[2] / w};
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion over 2x2 sub-determinants of the column-major array.
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the cofactor array times the first column of the matrix, which gives the
    // determinant without computing any more minors.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // The result is the identity here. The limit is on the determinant, which goes with the cube
    // of a uniform scale: 0.001 gives about 1e-9 and is inverted, 1e-7 gives about 1e-21 and is
    // not.
    if (std::abs(det) < 1e-20f) return r;  // Degenerate (a zero scale): nothing sensible to invert.
    for (std::size_t i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

std::array<float, 9> Mat4::normalMatrix() const {
    // The inverse transpose of a 3x3 is its cofactor matrix over the determinant.
    auto e = [this](int row, int column) { return at(row, column); };
    float c[3][3];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Taking the next two rows and columns cyclically gives each cofactor its sign
            // already, so no alternating factor is needed.
            int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (col + 1) % 3, c1 = (col + 2) % 3;
            c[row][col] = e(r0, c0) * e(r1, c1) - e(r0, c1) * e(r1, c0);
        }
    }
    float det = e(0, 0) * c[0][0] + e(0, 1) * c[0][1] + e(0, 2) * c[0][2];
    // A flattened matrix gives all zeros here, not the identity as in inverse(). For a scale of
    // (2, 1, 1) the determinant is 2 and the result is the diagonal 0.5, 1, 1.
    float inv = std::abs(det) > 1e-20f ? 1.0f / det : 0.0f;
    std::array<float, 9> out{};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            out[static_cast<std::size_t>(col * 3 + row)] = c[row][col] * inv;
    }
    return out;
}

}  // namespace desktop
