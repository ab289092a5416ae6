/*
 * Checks the joint between the two parts of an articulated bus: that the back follows the front
 * through turns, can be steered by its own controller, and is released and joined again as it
 * leaves and returns. The driving tests use a ready-made bus and read the bend angle and headings
 * frame by frame. The last test builds incomplete vehicles of its own to check the error messages.
 */
#include "platform/vehicle_physics/articulated_vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vehicle_physics/bus_fixture.h"

namespace vehicletest {
namespace {

class ArticulatedVehicleTest : public BusFixture {
  protected:
    // Both parts place the hinge point for themselves, so the distance between the two is how far
    // the joint has been pulled apart.
    float jointGap() const { return Vec3::distance(jointOnBack(), jointOnFront()); }
};

TEST_F(ArticulatedVehicleTest, TheBackPartFollowsThroughATurnBehindTheFront) {
    ASSERT_TRUE(joint->joined());
    vc->setThrottle(0.5f);
    vc->setSteer(1);
    float widestGap = 0, deepestBend = 0;
    for (int i = 0; i < seconds(5); ++i) {
        frame();
        widestGap = std::max(widestGap, jointGap());
        // A right turn gives a negative bend, so the deepest one is the minimum.
        deepestBend = std::min(deepestBend, joint->bendAngle());
        EXPECT_GE(headingOf(*front), headingOf(*back) - 0.5f) << "the back never leads";
    }
    EXPECT_LT(deepestBend, -5) << "turning right, the back part trails on the left of the front's heading";
    // The bend may pass the joint's limit by no more than one degree.
    EXPECT_GT(deepestBend, -joint->maxBendAngle - 1);
    EXPECT_GT(headingOf(*back), 20) << "and turns after it";

    vc->setSteer(0);
    for (int i = 0; i < seconds(8); ++i) {
        frame();
        widestGap = std::max(widestGap, jointGap());
    }
    EXPECT_LT(std::abs(joint->bendAngle()), 2) << "straight ahead again, it lines up";
    EXPECT_LT(widestGap, 0.03) << "the hinge held the parts together";
}

TEST_F(ArticulatedVehicleTest, TheBackPartSteersWithItsOwnController) {
    // Multiplying the bend by the steer lets one check serve both sides: steer 1 must give a bend
    // below -3, and steer -1 a bend above 3.
    for (float steer : {1.0f, -1.0f}) {
        vc->setThrottle(0.5f);
        backVc->setSteer(steer);
        frames(seconds(3));
        // Its wheels at its tail steer right, so the tail swings out right and its nose turns left.
        EXPECT_LT(joint->bendAngle() * steer, -3) << "steer " << steer << " bend " << joint->bendAngle();
        backVc->setSteer(0);
        vc->setThrottle(0);
        // Brakes for six seconds with the wheels straight, so that the second direction does not
        // start from the swing of the first.
        vc->setBrake(1);
        frames(seconds(6));
        vc->setBrake(0);
    }
}

TEST_F(ArticulatedVehicleTest, APartThatLeavesIsUnjoinedAndTheFrontDrivesOn) {
    back->setActive(false);
    frame();
    EXPECT_FALSE(joint->joined());
    ASSERT_TRUE(reach(3));
    back->setActive(true);
    frame();
    EXPECT_TRUE(joint->joined()) << "back again, joined again";

    // Freed at the end of the frame: the hinge must be out of the world by then.
    engine.world().destroy(*back);
    frame();
    EXPECT_FALSE(joint->joined());
    EXPECT_TRUE(reach(6)) << "and nothing is left holding the front";
}

// Uses the plain engine fixture, since these vehicles have to be built with parts left out.
class ArticulatedVehicleData : public enginetest::EngineFixture {};

TEST_F(ArticulatedVehicleData, MissingPartsAreReported) {
    struct Case {
        const char* what;
        bool front, back, sameTwice;
        const char* message;
    };
    const Case cases[] = {
        {"no front", false, true, false, "Bus: ArticulatedVehicle.front is not set"},
        {"no back", true, false, false, "Bus: ArticulatedVehicle.back is not set"},
        {"one part twice", true, true, true, "Bus: ArticulatedVehicle.back is the front itself"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        vehicle_physics::ArticulatedVehicle* joint = nullptr;
        // The references are set inside the build step, together with the component, and the frame
        // that follows brings out the error. Both parts have a rigid body, so the reference is the
        // one thing wrong.
        engine.world().build([&] {
            auto& root = object("Bus");
            auto& a = object("A", &root);
            a.addComponent<engine::RigidBody>();
            auto& b = object("B", &root);
            b.addComponent<engine::RigidBody>();
            joint = root.addComponent<vehicle_physics::ArticulatedVehicle>();
            if (c.front) joint->front = &a;
            if (c.back) joint->back = c.sameTwice ? &a : &b;
        });
        frame();
        EXPECT_TRUE(logLines.contains(c.message)) << c.what;
        EXPECT_FALSE(joint->joined()) << c.what;
        // Removes this vehicle before the next case builds another with the same names; `joint` is
        // not used after this.
        engine.world().destroy(joint->object());
        frame();
    }
}

}  // namespace
}  // namespace vehicletest
