/*
 * Puts a pair of lamp objects on the back of the articulated bus and checks that they become
 * active and inactive with the brake pedal of the front part's controller. The lamp component is
 * handed only that controller; the lamps themselves are plain children of its group. Each change
 * to the controls is followed by at least one frame before the lamps are looked at.
 */
#include "platform/vehicle_physics/brake_lamps.h"

#include <gtest/gtest.h>

#include "platform/vehicle_physics/bus_fixture.h"

namespace vehicletest {
namespace {

// Two brake lamps on the back of the bus, switched by the front part's controller, as the bus's
// pedal and the level's freezes brake only the front.
class BrakeLampsTest : public BusFixture {
  protected:
    BrakeLampsTest() {
        engine.world().build([&] {
            auto& group = object("Brake Lamps", back);
            lamps = group.addComponent<vehicle_physics::BrakeLamps>();
            lamps->vehicle = vc;
            left = &object("Left", &group);
            right = &object("Right", &group);
        });
        frame();
    }

    // Not the opposite of bothDark(): with a single lamp lit both return false, so a lamp that
    // fails to follow the other is caught either way.
    bool bothLit() const { return left->activeInHierarchy() && right->activeInHierarchy(); }
    bool bothDark() const { return !left->activeInHierarchy() && !right->activeInHierarchy(); }

    vehicle_physics::BrakeLamps* lamps = nullptr;
    engine::SceneObject* left = nullptr;
    engine::SceneObject* right = nullptr;
};

TEST_F(BrakeLampsTest, TheLampsLightWhileTheBrakeIsOnAndNotForTheHandbrakeAlone) {
    EXPECT_TRUE(bothDark()) << "off with the brake off";
    ASSERT_TRUE(reach(8));
    vc->setThrottle(0);
    vc->setBrake(0.3f);
    frame();
    EXPECT_TRUE(bothLit()) << "any pressure on the pedal lights them";
    EXPECT_TRUE(lamps->lit());
    frames(seconds(3));
    EXPECT_TRUE(bothLit()) << "they stay lit at rest while the brake is held";
    vc->setBrake(0);
    vc->setHandbrake(1);
    frame();
    EXPECT_TRUE(bothDark()) << "the handbrake alone leaves them dark";
    vc->setBrake(1);
    frame();
    EXPECT_TRUE(bothLit());
    // The brake is still fully on here, so only the missing vehicle can turn the lamps off.
    lamps->vehicle = {};
    frame();
    EXPECT_TRUE(bothDark()) << "dark without a vehicle to follow";
}

}  // namespace
}  // namespace vehicletest
