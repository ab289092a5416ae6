/*
 * Checks how the vehicle controller drives, brakes, steers, holds still and deals with faulty
 * setups. Most tests use the ready-made bus: they set the controls on the front part, step frames
 * and read back speed, heading or position. The hold tests repeat on flat and sloping ground, with
 * Bullet's sleeping allowed and forbidden. A second fixture has only the ground, so that its tests
 * can assemble small carts themselves and choose the order of components and the faults in the
 * wheel data.
 */
#include "platform/vehicle_physics/vehicle_controller.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/vehicle_physics/bus_fixture.h"

namespace vehicletest {
namespace {

class VehicleControllerTest : public BusFixture {};

TEST_F(VehicleControllerTest, TheEngineApproachesEachSpeedLimitWithoutPassingIt) {
    struct Case {
        float throttle, limit;
    };
    for (Case c : {Case{1, kMaxSpeed}, Case{-1, -kReverseLimit}}) {
        vc->setThrottle(c.throttle);
        // Compared by size but stored with its sign, so one loop serves both directions: a
        // furthest speed of -5 times the limit of -5 is positive, just as 15 times 15 is.
        float furthest = 0;
        for (int i = 0; i < seconds(12); ++i) {
            frame();
            if (std::abs(vc->forwardSpeed()) > std::abs(furthest)) furthest = vc->forwardSpeed();
        }
        EXPECT_NEAR(vc->forwardSpeed(), c.limit, 0.2) << "throttle " << c.throttle;
        EXPECT_LE(std::abs(furthest), std::abs(c.limit) + 0.01) << "throttle " << c.throttle;
        EXPECT_GT(furthest * c.limit, 0) << "forward speed has the sign of the way it moves";

        // Stops the bus between the cases. Otherwise the reverse case would start at nearly 15 m/s
        // forward and record that as its furthest speed, far over the limit of 5.
        vc->setThrottle(0);
        vc->setBrake(1);
        frames(seconds(4));
        vc->setBrake(0);
    }
}

TEST_F(VehicleControllerTest, TheBrakeBringsItToAStandstill) {
    ASSERT_TRUE(reach(10));
    vc->setThrottle(0);
    vc->setBrake(1);
    float from = front->position().z;
    frames(seconds(3));
    EXPECT_LT(std::abs(vc->forwardSpeed()), 0.05);
    // 80 kN on 13 t stops it from 10 m/s in about 8 m; free rolling would carry it 30.
    EXPECT_LT(front->position().z - from, 11);
}

TEST_F(VehicleControllerTest, SteeringTurnsTheWayItSays) {
    for (float steer : {1.0f, -1.0f}) {
        float before = headingOf(*front);
        vc->setThrottle(0.4f);
        vc->setSteer(steer);
        frames(seconds(4));
        // Headings jump from 180 to -180, so the plain difference holds only while a turn does not
        // cross that seam. Multiplying by steer makes a turn the right way positive on both sides:
        // -30 times -1 is 30.
        float turned = headingOf(*front) - before;
        EXPECT_GT(turned * steer, 20) << "steer " << steer << " turned " << turned;
        vc->setThrottle(0);
        vc->setSteer(0);
        vc->setBrake(1);
        frames(seconds(4));
        vc->setBrake(0);
    }
}

struct Ground {
    float slopeDegrees;
    bool sleeps;  // Bullet may put the bodies to sleep; without sleep the hold alone must do it.
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter with it, for
// instance as "4 degrees, never sleeping", rather than as raw bytes.
void PrintTo(const Ground& g, std::ostream* out) {
    *out << g.slopeDegrees << " degrees" << (g.sleeps ? "" : ", never sleeping");
}

class HeldAtRestTest : public BusFixture, public ::testing::WithParamInterface<Ground> {
  protected:
    HeldAtRestTest() : BusFixture(GetParam().slopeDegrees) {
        if (GetParam().sleeps) return;
        for (auto* part : {front, back}) {
            // The base constructor has already built and settled the bus, so the Bullet bodies
            // exist by now. The forced form sets the state whatever it was before, and both parts
            // need it, since either could otherwise fall asleep.
            part->getComponent<engine::RigidBody>()->body()->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
};

TEST_P(HeldAtRestTest, ItNeitherCreepsNorJittersForTenSecondsAndDrivesOffAfter) {
    struct Case {
        const char* what;
        void (*hold)(VehicleController&);
    };
    // Lambdas without captures convert to the plain function pointers in Case. The last row leaves
    // the throttle fully down while disabled, so the hold must also win over the engine's request.
    const Case cases[] = {
        {"handbrake", [](VehicleController& c) { c.setHandbrake(1); }},
        {"brake", [](VehicleController& c) { c.setBrake(1); }},
        {"disabled, throttle down",
         [](VehicleController& c) {
             c.setThrottle(1);
             c.setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        frame();  // Rolling free, brakes off, before the hold.
        c.hold(*vc);
        // One second for the bus to come to rest on its brakes, so that wanderOver() measures
        // creep and not the stop itself.
        frames(seconds(1));
        EXPECT_LT(wanderOver(seconds(10)), 0.01) << c.what;

        // Undoes all three kinds of hold, whichever the row used, so each row leaves the controls
        // alike for the next.
        vc->setEnabled(true);
        vc->setBrake(0);
        vc->setHandbrake(0);
        vc->setThrottle(1);
        frames(seconds(1));
        EXPECT_GT(vc->forwardSpeed(), 1) << c.what << ": let go, it drives off";
        vc->setThrottle(0);
        vc->setBrake(1);
        frames(seconds(3));
        vc->setBrake(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, HeldAtRestTest,
                         ::testing::Values(Ground{0, true}, Ground{0, false}, Ground{4, true},
                                           Ground{4, false}),
                         [](const auto& tested) {
                             // GoogleTest needs unique names without spaces or punctuation, so the
                             // PrintTo text would not do. Ground{4, false} becomes
                             // SlopeNeverSleeping.
                             return std::string(tested.param.slopeDegrees > 0 ? "Slope" : "Flat") +
                                    (tested.param.sleeps ? "" : "NeverSleeping");
                         });

TEST_F(VehicleControllerTest, ACrawlingBusRollsOnInsteadOfFallingAsleep) {
    // Bullet by default lets a body slower than 0.8 m/s fall asleep after two seconds. Rolling at
    // 0.5 for four seconds therefore outlasts that delay.
    ASSERT_TRUE(reach(0.5f, 0.2f));
    vc->setThrottle(0);
    frames(seconds(4));
    EXPECT_GT(vc->forwardSpeed(), 0.4f) << "nothing slows it but a brake";
}

TEST_F(VehicleControllerTest, AnEngineFarStrongerThanTheTyresSlipsInsteadOfLaunching) {
    vc->enginePower = 1e7f;  // A thousand times what it needs.
    vc->setThrottle(1);
    float before = vc->forwardSpeed(), hardest = 0;
    for (int i = 0; i < seconds(1); ++i) {
        frame();
        // The gain in speed over one frame times 60 frames a second is an acceleration: 0.1 m/s
        // gained in a frame counts as 6 m/s².
        hardest = std::max(hardest, (vc->forwardSpeed() - before) * 60);
        before = vc->forwardSpeed();
    }
    // No more than the grip of the tyres, frictionSlip times the weight, can speed it up.
    EXPECT_LT(hardest, vc->frictionSlip * 9.81f);
    EXPECT_GT(hardest, 1) << "it still moves off";
}

TEST_F(VehicleControllerTest, WheelsFindTheGroundFarFromTheMiddleOfAHugeBox) {
    // Bullet's iterative ray test loses the surface of a box this size a few hundred metres out.
    bus->setPosition({900, 0.05f, 1300});
    frames(seconds(2));
    // Four wheels on the front and two on the back are all that the fixture built, so a single ray
    // that misses fails the test.
    EXPECT_EQ(vc->wheelsOnGround(), 4);
    EXPECT_EQ(backVc->wheelsOnGround(), 2);
    vc->setHandbrake(1);
    frames(seconds(1));
    EXPECT_LT(wanderOver(seconds(5)), 0.01);
}

class VehicleControllerData : public enginetest::EngineFixture {
  protected:
    VehicleControllerData() {
        engine.world().build([&] {
            auto& ground = object("Ground");
            ground.setPosition({0, -0.5f, 0});
            ground.addComponent<engine::BoxCollider>()->size = {100, 1, 100};
        });
    }

    // Four driven wheels at the corners, front pair first and left before right, so wheels[1] is
    // the front right one.
    static void fourWheels(VehicleController& vc) {
        for (float z : {1.0f, -1.0f}) {
            for (float x : {-0.6f, 0.6f}) {
                WheelSetup w;
                w.position = {x, 0, z};
                w.driven = true;
                vc.wheels.push_back(w);
            }
        }
    }
};

TEST_F(VehicleControllerData, CodeMayAddTheControllerBeforeItsBodyAndWheels) {
    auto& cart = object("Cart");  // Outside a build: each component wakes as it is added.
    cart.setPosition({0, 1, 0});
    auto* vc = cart.addComponent<VehicleController>();
    fourWheels(*vc);
    cart.addComponent<engine::RigidBody>()->mass = 500;
    cart.addComponent<engine::BoxCollider>();
    frames(60);
    EXPECT_EQ(vc->wheelsOnGround(), 4);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(logLines.lines().empty()) << logLines.lines().front().text;
}

TEST_F(VehicleControllerData, BadDataIsReportedAndTheVehicleStaysInert) {
    struct Case {
        const char* what;
        bool withBody;
        void (*spoil)(VehicleController&);
        const char* message;
    };
    const Case cases[] = {
        {"no wheels", true, [](VehicleController& c) { c.wheels.clear(); },
         "Cart: VehicleController.wheels is empty"},
        {"flat tyre", true, [](VehicleController& c) { c.wheels[1].radius = 0; },
         "Cart: VehicleController.wheels[1].radius must be above 0"},
        {"no body", false, [](VehicleController&) {}, "Cart: VehicleController.wheels need a RigidBody"},
    };
    for (const Case& c : cases) {
        // Drops the lines of the last case, so its message cannot stand in for the one expected
        // now.
        logLines.clear();
        engine::SceneObject* cart = nullptr;
        VehicleController* vc = nullptr;
        // Inside a build the components wake only once it ends, so the controller first sees its
        // data after spoil has damaged it.
        engine.world().build([&] {
            cart = &object("Cart");
            cart->setPosition({0, 1, 0});
            if (c.withBody) cart->addComponent<engine::RigidBody>()->mass = 500;
            cart->addComponent<engine::BoxCollider>();
            vc = cart->addComponent<VehicleController>();
            fourWheels(*vc);
            c.spoil(*vc);
        });
        vc->setThrottle(1);
        frames(120);
        EXPECT_TRUE(logLines.contains(c.message)) << c.what;
        EXPECT_EQ(vc->wheelsOnGround(), 0) << c.what;
        EXPECT_LT(std::abs(vc->forwardSpeed()), 0.01) << c.what;
        // Removes the cart so that the next one, built at the same spot, does not collide with it.
        engine.world().destroy(*cart);
        frame();
    }
}

}  // namespace
}  // namespace vehicletest
