/*
 * Turns ground headings into yaw degrees and measures or normalises vectors; unit needs a non-zero
 * one.
 */
#include "town_plan.h"

#include <cmath>
#include <numbers>

namespace content {

double yawOf(Vec heading) {
    return std::atan2(heading.x, heading.z) * 180 / std::numbers::pi;
}

double length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec unit(Vec v) {
    return v * (1 / length(v));
}

}  // namespace content
