/*
 * Drives the articulated bus through the same wheel and pedals a finger would use, then checks
 * speed, position and the control's own state. The fixture lets the bus settle first, so that
 * later movement comes from the controls. A held pedal or wheel stays held across script calls
 * until it is released, and the tests rely on that to build up speed or keep an angle. Targets may
 * be given by path or by bare name, and the closing tables cover commands that find no usable
 * target or can't be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/case_names.h"
#include "app/level_run_fixture.h"
#include "app/script_ending.h"
#include "platform/controls/steering_wheel.h"
#include "platform/engine/ui/button.h"
#include "vehicle/single_control.h"

namespace apptest {
namespace {

class Driving : public LevelRun {
  protected:
    // The level has to be set up before the script can run frames in it.
    void SetUp() override {
        LevelRun::SetUp();
        pass("frames 120");  // The springs take the bus's weight.
    }

    controls::SteeringWheel& wheel() { return component<controls::SteeringWheel>("Controls/Wheel"); }
};

TEST_F(Driving, AHeldPedalDrivesUntilLetGoAndTheBrakeStops) {
    // Fixes the starting point: standing still within 0.5 m of the origin, which the position
    // checks at the end depend on.
    pass("expect-speed-below VehicleController 0.1\nexpect-near Bus/Front 0 0 0 0.5");
    // The full path and the bare name reach the same pedal, and holding one that is already held
    // is no error.
    pass("hold Controls/Accelerator\nhold Accelerator\nwait 3");
    // Both halves of the bus must move, so the rear one is checked by its path too.
    pass("expect-speed-above VehicleController 3\nexpect-speed-above Bus/Back:VehicleController 3");
    // The velocity is already 0 when the release returns, with no frame run in between.
    pass("release Accelerator\nexpect-field Controls/Wheel:SingleControl velocity 0\nhold Brake\nwait 4");
    // Together the two limits keep the speed between -0.1 and 0.1 m/s, so a brake that sends the
    // bus backwards fails as well.
    pass("expect-speed-below Bus/Front:VehicleController 0.1\nexpect-speed-above VehicleController -0.1");
    EXPECT_TRUE(component<engine::Button>("Controls/Brake").pressed());
    pass("release Brake\nexpect-field Controls/Wheel:SingleControl brake false");
    EXPECT_GT(host.engine().world().find("Bus/Front")->position().z, 5) << "the bus went forward";
}

TEST_F(Driving, TheWheelStaysWhereItWasTurnedUntilLetGo) {
    // Pairs the angle asked for with the one reached. The wheel stops at 450 degrees, so 900 ends
    // there. Keep that row last, because the check after the loop expects the wheel at full lock.
    const std::pair<const char*, float> turns[] = {{"90", 90}, {"-300.5", -300.5f}, {"0", 0}, {"900", 450}};
    for (auto [degrees, expected] : turns) {
        // Running 30 frames shows that a held wheel doesn't drift back to the centre.
        pass(std::string("steer ") + degrees + "\nframes 30");
        EXPECT_NEAR(wheel().angle(), expected, 0.01) << "steer " << degrees;
        EXPECT_TRUE(wheel().isHeld());
    }
    // The steering value is the angle over the 450 degree limit: 450 gives 1 and 225 gives 0.5.
    pass("expect-field Bus/Front:VehicleController steer 1\nsteer 225\nframes 1");
    pass("expect-field Bus/Front:VehicleController steer 0.5\nrelease Controls/Wheel\nframes 60");
    EXPECT_FALSE(wheel().isHeld());
    EXPECT_NEAR(wheel().angle(), 0, 0.01) << "let go, it returns to the centre";
}

TEST_F(Driving, TurningTheWheelRightTurnsTheBusRight) {
    pass("hold Accelerator\nsteer 450\nwait 4\nexpect-speed-above VehicleController 2");
    // The bus starts near x = 0 and faces along z, so a clearly positive x comes from the turn.
    EXPECT_GT(host.engine().world().find("Bus/Front")->position().x, 2);
}

TEST_F(Driving, AWheelAFingerCannotHoldIsNotTurned) {
    wheel().setEnabled(false);
    auto outcome = run("steer 90");
    EXPECT_EQ(outcome.status, app::kExitFailed);
    EXPECT_THAT(outcome.err, ::testing::HasSubstr("expected a steering wheel a finger can hold, found not "
                                                  "pressable: the component is disabled"));
    // The refused command must leave the wheel exactly where it was, not merely report an error.
    EXPECT_FLOAT_EQ(wheel().angle(), 0);
}

// A wheel earlier in the scene than the scheme's, as the bus's own wheel is in the level: a finger on
// the screen turns the scheme's wheel, and only a path reaches the other.
TEST_F(Driving, SteerTurnsTheWheelOfTheSchemeInUseUnlessGivenAPath) {
    // Added to the bus itself, so the path 'Bus' names this wheel.
    auto& other = *host.engine().world().find("Bus")->addComponent<controls::SteeringWheel>();
    pass("steer 90");
    EXPECT_NEAR(wheel().angle(), 90, 0.01);
    EXPECT_FLOAT_EQ(other.angle(), 0);
    // Each path moves its own wheel and leaves the other alone, which the two different angles
    // show.
    pass("steer Bus -45\nsteer Controls/Wheel 30");
    EXPECT_NEAR(other.angle(), -45, 0.01);
    EXPECT_NEAR(wheel().angle(), 30, 0.01);
}

TEST_F(Driving, WithoutASchemeInUseThereIsNoWheelToTurn) {
    // Disables the scheme but not the wheel beside it on the same object. The bare steer asks the
    // scheme for its wheel and fails, while the path below still finds one to turn.
    component<bus::SingleControl>("Controls/Wheel").setEnabled(false);
    auto outcome = run("steer 90");
    EXPECT_EQ(outcome.status, app::kExitFailed);
    EXPECT_THAT(outcome.err, ::testing::HasSubstr("expected a control scheme in use (SingleControl or "
                                                  "DualControl), found none"));
    pass("steer Controls/Wheel 90");
}

// Built on LevelRun rather than Driving, so these scripts start without the settling frames.
class DrivingEnding : public EndingTable<LevelRun> {};

TEST_P(DrivingEnding, SaysWhatWasExpectedAndFound) {
    expectEnding();
}

// Well-formed commands whose target or result isn't as expected. The expected texts are parts of
// the message; the position one stops after x, so that the other coordinates need not be known. A
// button that can't be pressed and an object without a Button give different messages.
INSTANTIATE_TEST_SUITE_P(
    Failures, DrivingEnding,
    ::testing::Values(
        Ending{"expect-speed-above VehicleController 1", kFailed,
               "expected forward speed above 1 m/s, found forward speed 0.00 m/s"},
        Ending{"expect-speed-below Bus/Back:VehicleController -0.5", kFailed,
               "expected forward speed below -0.5"},
        Ending{"expect-speed-above Nowhere:VehicleController 1", kFailed, "expected one object at 'Nowhere'"},
        Ending{"expect-near Bus/Front 0 0 30 1", kFailed,
               "expected within 1 m of (0, 0, 30), found at (0.00, "},
        Ending{"expect-near Nowhere 0 0 0 1", kFailed, "expected one object at 'Nowhere', found none"},
        Ending{"hold Controls/Horn", kFailed, "expected a button a finger can hold, found not pressable"},
        Ending{"hold Controls/Wheel", kFailed,
               "expected a Button at 'Controls/Wheel', found an object without"},
        Ending{"release Accelerator", kFailed, "expected a held button at 'Accelerator', found not held"},
        Ending{"release Controls/Wheel", kFailed, "expected a held steering wheel at 'Controls/Wheel'"},
        Ending{"release Bus", kFailed,
               "expected a Button or SteeringWheel at 'Bus', found an object without"},
        Ending{"steer Controls/Accelerator 10", kFailed,
               "expected a SteeringWheel at 'Controls/Accelerator', found an object without one"},
        Ending{"steer Nowhere 10", kFailed, "expected one object at 'Nowhere', found none"}),
    CaseNumber());

// The number of words decides how steer is read: one is the angle, two are a path and an angle,
// and three get the usage line. In the speed checks a word without a colon is taken as a type
// name, so 'Bus/Front' alone is an unknown type and not a path.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, DrivingEnding,
    ::testing::Values(
        Ending{"steer left", kUnreadable, "'left' is not a number of degrees"},
        Ending{"steer", kUnreadable, "usage: steer [PATH] DEGREES"},
        Ending{"steer Controls/Wheel left", kUnreadable, "'left' is not a number of degrees"},
        Ending{"steer Controls Wheel 10", kUnreadable, "usage: steer [PATH] DEGREES"},
        Ending{"expect-speed-above VehicleController fast", kUnreadable, "'fast' is not a speed in m/s"},
        Ending{"expect-speed-below Controls/Wheel:SteeringWheel 1", kUnreadable,
               "SteeringWheel is not a VehicleController"},
        Ending{"expect-speed-above Bus/Front 1", kUnreadable, "no registered type named 'Bus/Front'"},
        Ending{"expect-near Bus/Front 0 0 far 1", kUnreadable, "'far' is not a number"},
        Ending{"expect-near Bus/Front 0 0 0 -1", kUnreadable, "'-1' is not a distance, 0 or more"},
        Ending{"expect-near Bus/Front 0 0 0", kUnreadable, "usage: expect-near PATH X Y Z DIST"}),
    CaseNumber());

}  // namespace
}  // namespace apptest
