#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/core/vec3.h"

namespace engine {

// Unit quaternion rotation. Euler angles are degrees applied z, then x, then y (roll, pitch, yaw),
// so a yaw of 90 turns the forward axis (+z) onto the right axis (+x).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    static constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }

    static Quat angleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.normalized();
        float half = degrees * kDegToRad * 0.5f;
        float s = std::sin(half);
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }

    static Quat euler(Vec3 degrees) {
        return angleAxis(degrees.y, Vec3::up()) * angleAxis(degrees.x, Vec3::right()) *
               angleAxis(degrees.z, Vec3::forward());
    }
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }

    // Euler degrees in [0, 360), the inverse of euler().
    Vec3 eulerAngles() const {
        // Rotation matrix entries of R = Ry * Rx * Rz.
        float m12 = 2 * (y * z - w * x);  // -sin(pitch)
        float pitch = std::asin(std::clamp(-m12, -1.0f, 1.0f));
        float yaw, roll;
        if (std::abs(m12) < 0.99999f) {
            yaw = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
            roll = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
        } else {  // Looking straight up or down: fold roll into yaw.
            yaw = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
            roll = 0;
        }
        return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg), wrapDegrees(roll * kRadToDeg)};
    }

    // Rotation that looks along `forward` with `up` as the up hint.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up()) {
        Vec3 f = forward.normalized();
        if (f.lengthSquared() < 1e-12f) return identity();
        Vec3 r = up.cross(f).normalized();
        if (r.lengthSquared() < 1e-12f) r = Vec3::right();  // Forward parallel to up.
        Vec3 u = f.cross(r);
        return fromBasis(r, u, f);
    }

    static Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
        // Columns of the rotation matrix are r, u, f.
        float trace = r.x + u.y + f.z;
        Quat q;
        if (trace > 0) {
            float s = std::sqrt(trace + 1.0f) * 2;
            q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
        } else if (r.x > u.y && r.x > f.z) {
            float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
            q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
        } else if (u.y > f.z) {
            float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
            q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
        } else {
            float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
            q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
        }
        return q.normalized();
    }

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = q.cross(v) * 2.0f;
        return v + t * w + q.cross(t);
    }

    constexpr Quat inverse() const { return {-x, -y, -z, w}; }
    constexpr float dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    Quat normalized() const {
        float len = std::sqrt(dot(*this));
        return len > 1e-9f ? Quat{x / len, y / len, z / len, w / len} : identity();
    }

    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b) {
        // From the relative rotation's vector part: acos of the dot product loses small angles in floats.
        Quat r = a.inverse() * b;
        float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        return 2.0f * std::atan2(s, std::abs(r.w)) * kRadToDeg;
    }

    static Quat slerp(Quat a, Quat b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        float d = a.dot(b);
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        if (d > 0.9995f) {
            return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                        a.w + (b.w - a.w) * t}
                .normalized();
        }
        float theta = std::acos(d);
        float sa = std::sin((1 - t) * theta) / std::sin(theta);
        float sb = std::sin(t * theta) / std::sin(theta);
        return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
    }

    // Turns from `from` toward `to` by at most `maxDegrees`.
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
        float total = angle(from, to);
        if (total <= maxDegrees || total < 1e-6f) return to;
        return slerp(from, to, maxDegrees / total);
    }

    static float wrapDegrees(float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0;
        return d;
    }
};

}  // namespace engine
