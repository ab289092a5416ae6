/*
 * Drives the two-part bus under the dual scheme and checks its pedals, gear slider and automatic
 * gearbox. Pedal calls change the state held by `dual`, and the next frame writes that state to
 * the vehicle controllers. The accelerator latches `velocity` at 1 or -1, with the sign taken from
 * the gear, until a brake call clears it. The gear itself can be changed by the slider, by a brake
 * call or by the gearbox, which runs once a second from 2 s on, so tests of the first two stay
 * short of that time.
 */
#include <gtest/gtest.h>

#include "vehicle/vehicle_fixture.h"

namespace bustest {
namespace {

using bus::ControlType;

// The dual scheme on bus 0, set up on the first frame; gears 0 (reverse) to 4 with top speeds 1, 5,
// 10, 15 and 45.
class DualScheme : public VehicleFixture {
  protected:
    // The driving mode is stored before the level opens, and control_type is set before the first
    // frame, because set-up on that frame reads it and then overwrites it.
    void drive(ControlType inScene = ControlType::Device_Control) {
        storeDrivingMode(bus::DrivingControl::DualControl);
        openBusLevel();
        dual->control_type = inScene;
        frame();
    }

    // Straight to a gear, as the gearbox or an earlier drag left it.
    void inGear(int gear) {
        // The gear and the slider are set together so that they agree. A notifying setValue would
        // run the slider's one-gear limit, and going from 1 to 4 would end in 2.
        dual->gear = gear;
        gearSlider->setValueWithoutNotify(static_cast<float>(gear));
    }

    // Keeps both parts rolling ahead at `speed` for `seconds` of frames, on their springs.
    void rollAt(float speed, double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.05 s gives 3 frames and 1.9 s gives 114.
        const int n = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            for (engine::SceneObject* part : {&front(0), &back(0)}) {
                auto* rigid = part->getComponent<engine::RigidBody>();
                // The velocity is set again before each frame, so pedals and drag cannot build up
                // a change of speed. Only the vertical part is carried over, which leaves the
                // springs working.
                rigid->setVelocity(part->forward() * speed + Vec3::up() * rigid->velocity().y);
            }
            frame();
        }
    }
};

TEST_F(DualScheme, PlayerManageSetsUpBothPartsAndTheGearbox) {
    for (ControlType inScene : {ControlType::Device_Control, ControlType::Editor_Control}) {
        SCOPED_TRACE(static_cast<int>(inScene));
        drive(inScene);
        EXPECT_EQ(dual->vc.get(), &frontVc(0));
        EXPECT_EQ(dual->back_part_vc.get(), &backVc(0));
        EXPECT_EQ(dual->steer_wheel.get(), front(0).getComponent<controls::SteeringWheel>());
        EXPECT_EQ(dual->back_part_steer.get(), back(0).getComponent<controls::SteeringWheel>());
        EXPECT_TRUE(frontVc(0).enabled());
        EXPECT_TRUE(backVc(0).enabled());
        EXPECT_EQ(frontVc(0).maxForwardSpeed, 40);
        // Only the back part's keyboard input follows the value the scene had.
        EXPECT_EQ(back(0).getComponent<KeyboardVehicleInput>()->enabled(),
                  inScene == ControlType::Editor_Control);
        EXPECT_TRUE(front(0).getComponent<KeyboardVehicleInput>()->enabled())
            << "the bus proper's is not touched";
        EXPECT_EQ(dual->brake, 0);
        EXPECT_FALSE(dual->handbrake);
        // Both cases end with the same value, so the keyboard setting checked above must have been
        // taken before it was overwritten.
        EXPECT_EQ(dual->control_type, ControlType::Device_Control);
        world().unloadScene();
    }
}

TEST_F(DualScheme, EveryFrameWritesTheInputsAndSteersTheBackPart) {
    drive();
    auto* frontWheel = front(0).getComponent<controls::SteeringWheel>();
    auto* backWheel = back(0).getComponent<controls::SteeringWheel>();
    // The two wheels get different values with opposite signs, so that a mix-up between front and
    // back would show.
    frontWheel->setAngleFromAxis(-0.5f);
    backWheel->setAngleFromAxis(0.25f);
    dual->VelocityInput();
    // Nothing is pressed during these frames, so the latched throttle and both wheel angles have
    // to last by themselves.
    frames(60);
    EXPECT_EQ(frontVc(0).throttle, 1);
    EXPECT_FLOAT_EQ(frontVc(0).steer, -0.5f);
    EXPECT_FLOAT_EQ(backVc(0).steer, 0.25f);
    EXPECT_EQ(backVc(0).throttle, 0);
    EXPECT_EQ(backVc(0).brake, 0);
    dual->Brake(1);
    frame();
    EXPECT_EQ(frontVc(0).brake, 1);
    // The brake call has cleared the latch, so full brake never meets full throttle. The handbrake
    // is a separate input and stays at 0.
    EXPECT_EQ(frontVc(0).throttle, 0);
    EXPECT_EQ(frontVc(0).handbrake, 0);
}

TEST_F(DualScheme, TheAcceleratorLatchesForwardOrBackwardByGear) {
    drive();
    struct Case {
        int gear;
        int velocity;
    };
    for (const Case c : {Case{0, -1}, Case{1, 1}, Case{3, 1}}) {
        SCOPED_TRACE(c.gear);
        inGear(c.gear);
        dual->VelocityInput();
        EXPECT_TRUE(dual->race);
        EXPECT_EQ(dual->velocity, c.velocity);
        EXPECT_EQ(raceImage->sprite.name, "race-on");
        frames(2);
        EXPECT_EQ(dual->velocity, c.velocity) << "it stays latched";
        // A brake call of 0 applies no braking but still releases the latch, which also leaves the
        // next case to start idle.
        dual->Brake(0);
        EXPECT_FALSE(dual->race);
        EXPECT_EQ(dual->velocity, 0);
        EXPECT_EQ(raceImage->sprite.name, "race-off");
    }
}

TEST_F(DualScheme, BrakingOutOfALatchFallsBackToFirstFromReverseAndSecond) {
    drive();
    struct Case {
        int gear;
        int after;
    };
    for (const Case c : {Case{0, 1}, Case{2, 1}, Case{3, 3}, Case{4, 4}}) {
        SCOPED_TRACE(c.gear);
        inGear(c.gear);
        dual->VelocityInput();
        // Three frames a case make 12 in all, so the gearbox, which first runs at 2 s, cannot
        // change the gear here.
        rollAt(8, 0.05);  // Fast enough that second gear would not drop on its own.
        dual->Brake(1);
        EXPECT_EQ(dual->gear, c.after);
        EXPECT_EQ(gearSlider->value(), c.after) << "the slider shows the gear";
        EXPECT_EQ(gearImage->sprite.name, c.after == 1 ? "gear-1" : "");
        // An emptied sprite shows whether the next brake call refreshes the image: gears 3 and 4
        // are kept and must leave it empty.
        gearImage->sprite = {};
        dual->Brake(0);
    }
}

TEST_F(DualScheme, SecondGearBelowWalkingPaceDropsToFirstOnAnyBrake) {
    drive();
    settle();
    inGear(2);
    // With nothing latched, the drop can come only from the low speed and not from the rule for
    // braking out of a latch.
    dual->Brake(0);
    EXPECT_EQ(dual->gear, 1) << "standing still, unlatched";
    inGear(2);
    rollAt(3, 0.05);
    dual->Brake(0);
    EXPECT_EQ(dual->gear, 2) << "rolling at 3, second gear is kept";
}

TEST_F(DualScheme, TheSliderMovesOneGearPerChange) {
    drive();
    // Unlike inGear, setValue notifies the listener, as a drag by the player would.
    gearSlider->setValue(4);
    EXPECT_EQ(dual->gear, 2) << "a jump from 1 to 4 is one gear up";
    EXPECT_EQ(gearSlider->value(), 2) << "and the slider snaps to it";
    EXPECT_EQ(gearImage->sprite.name, "gear-2");
    gearSlider->setValue(0);
    EXPECT_EQ(dual->gear, 1);
    // The same value counts as a new change, because the slider snapped back to 1 after the
    // previous one.
    gearSlider->setValue(0);
    EXPECT_EQ(dual->gear, 0);
    gearSlider->setValue(-3);
    EXPECT_EQ(dual->gear, 0) << "nothing below the slider's minimum";
}

TEST_F(DualScheme, ShiftingIntoAndOutOfReverseFlipsALatchedThrottle) {
    drive();
    dual->VelocityInput();
    ASSERT_EQ(dual->velocity, 1);
    // No pedal is pressed again: the shift itself turns the latched 1 into -1.
    gearSlider->setValue(0);
    EXPECT_EQ(dual->gear, 0);
    EXPECT_EQ(dual->velocity, -1) << "latched into reverse drives backwards";
    gearSlider->setValue(1);
    EXPECT_EQ(dual->gear, 1);
    EXPECT_EQ(dual->velocity, 1) << "and back up to first drives forwards";

    dual->Brake(0);
    gearSlider->setValue(0);
    EXPECT_EQ(dual->velocity, 0) << "an idle throttle stays idle in reverse";
    gearSlider->setValue(1);
    EXPECT_EQ(dual->velocity, 0);
}

TEST_F(DualScheme, TheGearboxShiftsUpOneStepPerRunFromTwoSecondsOn) {
    drive();
    rollAt(12, 1.9);
    EXPECT_EQ(dual->gear, 1) << "no shift before 2 s";
    // Brings the total to 2.1 s, just past the gearbox's first run. The speed of 12 is above first
    // gear's 5, so it shifts to second.
    rollAt(12, 0.2);
    EXPECT_EQ(dual->gear, 2);
    EXPECT_EQ(gearSlider->value(), 2);
    EXPECT_EQ(gearImage->sprite.name, "gear-2");
    // The run at 3 s finds 12 above second gear's 10 and shifts to third. The run at 4 s finds it
    // below 15 and stays.
    rollAt(12, 1);
    EXPECT_EQ(dual->gear, 3) << "one step a second";
    rollAt(12, 1);
    EXPECT_EQ(dual->gear, 3) << "12 is within third gear";
    EXPECT_NEAR(dual->previous_speed, 12, 0.1);
}

TEST_F(DualScheme, SlowingDownDropsStraightToTheLowestGearAboveTheSpeed) {
    drive();
    inGear(4);
    rollAt(30, 2.1);
    ASSERT_EQ(dual->gear, 4);
    rollAt(3, 1);
    EXPECT_EQ(dual->gear, 1) << "3 is below first gear's 5: three gears at once";
    inGear(4);
    // Gives the gearbox a run at 30, so that 12 counts as slowing down. Straight after the run at
    // 3 it would be speeding up.
    rollAt(30, 1);
    rollAt(12, 1);
    // 12 is above second gear's 10 and below third gear's 15, so third is the lowest gear that
    // fits.
    EXPECT_EQ(dual->gear, 3);
}

TEST_F(DualScheme, ABusStandingOrReversingIsNeverReGeared) {
    drive();
    inGear(3);
    rollAt(12, 2.1);
    ASSERT_EQ(dual->gear, 3);
    // Held in place, so that it stands at exactly 0: a creep forward would count as slowing down.
    auto* hold = front(0).getComponent<RigidBodyPause>();
    hold->setPaused(true);
    // 61 frames are just over a second, so the gearbox runs at least once while the bus stands.
    frames(61);
    ASSERT_EQ(frontVc(0).forwardSpeed(), 0);
    EXPECT_EQ(dual->gear, 3) << "standing";
    hold->setPaused(false);
    // Rolling ahead again first means that the reversing which follows comes after a run at 12,
    // not after standing.
    rollAt(12, 1);
    rollAt(-3, 1);
    EXPECT_EQ(dual->gear, 3) << "reversing";
}

TEST_F(DualScheme, PastTheLastGearsTopSpeedTheGearStaysInTheArrays) {
    drive();
    inGear(4);
    // 4.1 s cover the runs at 2, 3 and 4 s, each with 50 above the last gear's 45.
    rollAt(50, 4.1);
    EXPECT_EQ(dual->gear, 4);
    EXPECT_EQ(gearImage->sprite.name, "") << "never refreshed past the last gear";
}

TEST_F(DualScheme, AFreezeAndReleaseLeaveTheBusFreeToRoll) {
    drive();
    // Latches the throttle, so that the freeze has something to clear.
    dual->VelocityInput();
    vehicleControl->StopInput(true);
    frame();
    EXPECT_EQ(frontVc(0).brake, 1);
    EXPECT_EQ(frontVc(0).handbrake, 1);
    EXPECT_EQ(frontVc(0).throttle, 0);
    EXPECT_FALSE(front(0).getComponent<RigidBodyPause>()->isPaused()) << "held by its brakes only";
    vehicleControl->StopInput(false);
    frame();
    // The release itself lets both brakes go, with no pedal call in between. The single scheme
    // instead stays braked until the next pedal. The latch is not restored.
    EXPECT_EQ(dual->brake, 0);
    EXPECT_FALSE(dual->handbrake);
    EXPECT_FALSE(dual->race);
    EXPECT_EQ(frontVc(0).brake, 0);
    EXPECT_EQ(frontVc(0).handbrake, 0);
    EXPECT_EQ(frontVc(0).throttle, 0);
}

}  // namespace
}  // namespace bustest
