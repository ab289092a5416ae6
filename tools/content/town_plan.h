#pragma once

#include "json_value.h"

// The street grid that the town, the traffic and the levels share. Roads run along x and z through
// junctions 0..kBlocks on each axis; traffic keeps to the right.
namespace content {

inline constexpr int kBlocks = 6;
inline constexpr double kBlockPitch = 60;  // Between road centres.
inline constexpr double kRoadWidth = 12;
inline constexpr double kLaneOffset = 3;  // From the road centre to the middle of a lane.
inline constexpr double kTownHalf = kBlocks * kBlockPitch / 2;

inline double roadAt(int index) {
    return -kTownHalf + index * kBlockPitch;
}
inline Vec junction(int i, int j) {
    return {roadAt(i), 0, roadAt(j)};
}
// The right-hand side of a heading along the ground.
inline Vec rightOf(Vec heading) {
    return {heading.z, 0, -heading.x};
}
// Euler yaw in degrees for a heading along the ground (0 faces +z).
double yawOf(Vec heading);
Vec unit(Vec v);
double length(Vec v);

}  // namespace content
