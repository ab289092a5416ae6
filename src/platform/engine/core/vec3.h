/*
 * A three-float value type with the arithmetic, products and interpolation that positions and
 * directions need. Operators return new values, and the compound forms are built on them. Most of
 * it is constexpr; what needs a square root is not.
 */
#pragma once

#include <cmath>

namespace engine {

// Positions and directions. Axes: x right, y up, z forward (left-handed, angles in degrees in data).
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor must not be 0; normalized() and moveTowards() test the length before they
    // divide.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    // Compares the floats exactly, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vec3&) const = default;

    // Component-wise product, for scales.
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // With these axes, right cross up gives forward: (1,0,0) x (0,1,0) = (0,0,1). Swapping the
    // operands flips the sign.
    constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const { return std::sqrt(dot(*this)); }
    constexpr float lengthSquared() const { return dot(*this); }
    Vec3 normalized() const {
        float len = length();
        // A vector too short to have a usable direction gives zero, not a division by nearly
        // nothing, so callers may get a result of length 0.
        return len > 1e-9f ? *this / len : zero();
    }

    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // t is not clamped: 1.5 goes half the distance past b.
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves `from` toward `to` by at most `maxStep`, never overshooting.
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
        Vec3 delta = to - from;
        float len = delta.length();
        // From (0,0,0) toward (3,4,0) with a step of 2, the length is 5 and the result (1.2, 1.6,
        // 0). Within one step the target itself is returned, so arrival is exact. The second test
        // keeps a tiny length out of the division when maxStep is negative.
        if (len <= maxStep || len < 1e-9f) return to;
        return from + delta / len * maxStep;
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace engine
