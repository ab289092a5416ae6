/*
 * Runs limitToGrip over a table of forward and side impulses and compares the results with
 * hand-worked ones. An impulse longer than the limit is scaled down without changing its
 * direction, and skid is the share that was kept.
 */
#include "platform/vehicle_physics/wheel_grip.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vehicle_physics::limitToGrip;
using vehicle_physics::WheelImpulses;

TEST(WheelGrip, ImpulsesStayInsideTheFrictionCircle) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float forward, side, max;
        WheelImpulses expected;
    };
    // In the fourth row 30 and 40 make a length of 50; a limit of 25 keeps half, giving 15, 20 and
    // a skid of 0.5.
    const Case cases[] = {
        {"dead straight, no side impulse at all", 100, 0, 50, {50, 0, 0.5f}},
        {"braking backwards", -100, 0, 50, {-50, 0, 0.5f}},
        {"inside the circle", 30, 40, 100, {30, 40, 1}},
        {"outside: both shrink together", 30, 40, 25, {15, 20, 0.5f}},
        {"sideways only", 0, -80, 40, {0, -40, 0.5f}},
        {"an unloaded wheel has no grip", 10, 10, 0, {0, 0, 0}},
        {"a broken impulse passes nothing", nan, 1, 10, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        WheelImpulses got = limitToGrip(c.forward, c.side, c.max);
        // A NaN that leaked through would fail here too, since it is not within any tolerance.
        EXPECT_NEAR(got.forward, c.expected.forward, 1e-4) << c.what;
        EXPECT_NEAR(got.side, c.expected.side, 1e-4) << c.what;
        EXPECT_NEAR(got.skid, c.expected.skid, 1e-4) << c.what;
    }
}

}  // namespace
