/*
 * Drives the bus under the single scheme and checks its pedals, handbrake and freeze, first on the
 * stored inputs and then on the moving bus. Calls on `single` only change its state, and the next
 * frame writes that state to the front part's vehicle controller, so tests run a frame before they
 * read the controller. A freeze also pauses the rigid bodies and leaves the brake set after its
 * release. The first pedal call after that clears it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/audio/audio_system.h"
#include "vehicle/sound_rig.h"
#include "vehicle/vehicle_fixture.h"

namespace bustest {
namespace {

using bus::ControlType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SingleScheme : public VehicleFixture {
  protected:
    // One frame is enough to make the bus ready, because the scheme sets itself up on the first
    // frame.
    void drive(int bus = 0) {
        openBusLevel(0, 0, bus);
        frame();
    }
    // The component is used unchecked, so the part must have a RigidBodyPause. The back part of
    // bus 1 has none.
    bool paused(engine::SceneObject& part) { return part.getComponent<RigidBodyPause>()->isPaused(); }
};

TEST_F(SingleScheme, PlayerManageHandsTheBusToTheOnScreenControls) {
    for (ControlType inScene : {ControlType::Device_Control, ControlType::Editor_Control}) {
        SCOPED_TRACE(static_cast<int>(inScene));
        openBusLevel();
        // Must come between opening the level and the first frame, since that frame replaces the
        // value.
        single->control_type = inScene;
        frame();
        EXPECT_EQ(single->player.get(), &front(0));
        EXPECT_EQ(single->bus_back.get(), &back(0));
        EXPECT_EQ(single->vc.get(), &frontVc(0));
        EXPECT_TRUE(frontVc(0).enabled());
        EXPECT_TRUE(backVc(0).enabled());
        // Follows the value the scene had, although control_type itself is Device_Control by now.
        // Set-up therefore uses the old value before it forces the new one.
        EXPECT_EQ(front(0).getComponent<KeyboardVehicleInput>()->enabled(),
                  inScene == ControlType::Editor_Control)
            << "the keyboard drives only when the scene asked for it";
        EXPECT_EQ(single->control_type, ControlType::Device_Control) << "forced on the first frame";
        EXPECT_EQ(single->steer_wheel.get(), singleWheel);
        world().unloadScene();
    }
}

TEST_F(SingleScheme, EveryFrameWritesTheDriversInputs) {
    drive();
    single->VelocityInput(-1);
    singleWheel->setAngleFromAxis(0.5f);
    frames(60);
    single->HandBrake(true);
    // HandBrake changes only the scheme's state, and this frame carries it to the controller.
    frame();
    const VehicleController& vc = frontVc(0);
    EXPECT_EQ(vc.throttle, -1);
    EXPECT_FLOAT_EQ(singleWheel->angle(), 0.5f * singleWheel->maximumAngle);
    EXPECT_FLOAT_EQ(vc.steer, 0.5f);
    EXPECT_EQ(vc.brake, 1);
    EXPECT_EQ(vc.handbrake, 1) << "one button drives both brakes";
    EXPECT_EQ(backVc(0).throttle, 0) << "the back part gets nothing from this scheme";
    EXPECT_EQ(backVc(0).steer, 0);
}

TEST_F(SingleScheme, AFreezeHoldsTheBusBrakedUntilTheNextPedal) {
    drive();
    single->VelocityInput(1);
    frame();
    single->StopInput(true);
    frame();
    EXPECT_EQ(single->velocity, 0);
    EXPECT_TRUE(single->brake);
    // `stop` records that a freeze set the brake, which is how a later pedal call tells it from
    // the player's own handbrake.
    EXPECT_TRUE(single->stop);
    EXPECT_TRUE(paused(front(0)));
    EXPECT_EQ(handbrakeImage->sprite.name, "handbrake-scene") << "a freeze does not touch the button";

    single->StopInput(false);
    frame();
    EXPECT_FALSE(paused(front(0)));
    EXPECT_EQ(frontVc(0).throttle, 0);
    // The release ends the pause of the body but leaves the brake on, so the bus cannot roll off
    // before the player acts.
    EXPECT_EQ(frontVc(0).brake, 1) << "still braked after the release";
    EXPECT_EQ(frontVc(0).handbrake, 1);

    single->VelocityInput(-1);
    EXPECT_FALSE(single->brake) << "the first pedal press lets the brake go";
    EXPECT_FALSE(single->stop);
    EXPECT_EQ(single->velocity, -1);
    frame();
    EXPECT_EQ(frontVc(0).brake, 0);
    EXPECT_EQ(frontVc(0).throttle, -1);

    // `stop` was cleared by the pedal call above, so this brake counts as the player's own and the
    // next pedal call must not release it.
    single->HandBrake(true);
    single->VelocityInput(1);
    EXPECT_TRUE(single->brake) << "without a freeze a pedal leaves the handbrake alone";
}

TEST_F(SingleScheme, OnlyBusZeroFreezesItsBackPartToo) {
    for (int bus : {0, 1}) {
        SCOPED_TRACE(bus);
        drive(bus);
        vehicleControl->StopInput(true);
        EXPECT_TRUE(paused(front(bus)));
        // The back part is looked at only for bus 0, because paused() would dereference a missing
        // component on bus 1.
        if (bus == 0) {
            EXPECT_TRUE(paused(back(bus)));
        }
        vehicleControl->StopInput(false);
        EXPECT_FALSE(paused(front(bus)));
        if (bus == 0) {
            EXPECT_FALSE(paused(back(bus)));
        }
        world().unloadScene();
    }
    EXPECT_FALSE(logLines.contains("found no RigidBodyPause")) << "bus 1 is not asked for a pause it lacks";
}

TEST_F(SingleScheme, TheHandbrakeButtonTogglesAndHissesAtSpeed) {
    drive();
    buildSoundManager(world(), *info);
    auto& recording = engine->system<engine::AudioSystem>().recording();
    struct Case {
        float speed;
        bool hiss;
    };
    // The limit is 5 in either direction and includes 5 itself: 5 and -5 hiss, 4.99 and -4.99 do
    // not.
    for (const Case c : {Case{5, true}, Case{-5, true}, Case{4.99f, false}, Case{-4.99f, false},
                         Case{12, true}, Case{0, false}}) {
        SCOPED_TRACE(c.speed);
        recording.clear();
        // No frame runs between setting the speed and pressing the button, so physics cannot move
        // a value like 4.99 across the limit.
        body(0).setVelocity({0, 0, c.speed});
        ASSERT_EQ(frontVc(0).forwardSpeed(), c.speed);
        // Without an argument the call toggles, where HandBrake(true) sets the brake. The case
        // ends released, ready for the next one.
        single->HandBrake();
        EXPECT_TRUE(single->brake);
        EXPECT_EQ(handbrakeImage->sprite.name, "handbrake-on");
        single->HandBrake();
        EXPECT_FALSE(single->brake);
        EXPECT_EQ(handbrakeImage->sprite.name, "handbrake-off");
        if (c.hiss) {
            // The button was pressed twice but one clip is expected, so releasing the brake is
            // silent.
            EXPECT_THAT(clipsPlayedOn(*engine, "Source1"), ElementsAre("clip3")) << "on engaging only";
        } else {
            EXPECT_THAT(clipsPlayedOn(*engine, "Source1"), IsEmpty());
        }
    }
}

// The bus on the ground: the accelerator moves it, and a freeze stops it where it is.
TEST_F(SingleScheme, TheBusDrivesOffAndAFreezeHoldsIt) {
    drive();
    // Lets the bus come to rest on its springs, so that the distance measured below comes from the
    // throttle.
    settle();
    const float startZ = front(0).position().z;
    single->VelocityInput(1);
    frames(180);
    const float speed = frontVc(0).forwardSpeed();
    EXPECT_GT(speed, 2) << "three seconds of full throttle";
    EXPECT_GT(front(0).position().z - startZ, 3);

    single->StopInput(true);
    // Half a second lets the freeze take hold before the positions are noted. The 120 frames after
    // that measure only drift, on both parts.
    frames(30);
    const Vec3 heldAt = front(0).position();
    const Vec3 backHeldAt = back(0).position();
    frames(120);
    EXPECT_LT(std::abs(frontVc(0).forwardSpeed()), 0.01f);
    EXPECT_LT(Vec3::distance(front(0).position(), heldAt), 0.01f);
    EXPECT_LT(Vec3::distance(back(0).position(), backHeldAt), 0.01f);

    single->StopInput(false);
    // Needed as well as the release, since the brake stays on until a pedal call clears it.
    single->VelocityInput(1);
    frames(120);
    EXPECT_GT(frontVc(0).forwardSpeed(), 1) << "released, it drives again";
}

}  // namespace
}  // namespace bustest
