#include "platform/controls/steering_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/core/engine_fixture.h"

namespace {

using controls::SteeringWheel;

// A wheel off the canvas centre, so a wrong centre shows as a wrong angle.
class SteeringWheelTest : public enginetest::EngineFixture {
  protected:
    static constexpr float kCx = 600, kCy = -250, kRadius = 100;

    SteeringWheelTest() {
        auto& o = object("Wheel");
        o.setPosition({kCx, kCy, 0});
        wheel = o.addComponent<SteeringWheel>();
        wheel->returnSpeed = 180;
        wheel->axisSpeed = 360;
        frame();
    }

    // The pointer on the wheel's rim at `degrees` clockwise from the top.
    static float rimX(float degrees) {
        return kCx + kRadius * std::sin(degrees * std::numbers::pi_v<float> / 180);
    }
    static float rimY(float degrees) {
        return kCy + kRadius * std::cos(degrees * std::numbers::pi_v<float> / 180);
    }

    // Grabs at `from` and drags round the rim in 30-degree moves to `to`.
    void turn(float from, float to) {
        ASSERT_TRUE(wheel->pointerDown(rimX(from), rimY(from)));
        float step = to > from ? 30.0f : -30.0f;
        for (float a = from; std::abs(to - a) > 1e-3f;) {
            a = std::abs(to - a) < 30 ? to : a + step;
            wheel->pointerDrag(rimX(a), rimY(a));
        }
    }

    SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, DraggingTurnsByTheAngleSweptRoundTheCentre) {
    struct Case {
        float from, to, expected;
    };
    const std::vector<Case> cases = {
        {0, 90, 90},      // A quarter turn clockwise.
        {0, -60, -60},    // Anticlockwise is negative.
        {210, 330, 120},  // Across the left, where the pointer's bearing wraps.
        {0, 400, 400},    // Past half a turn and on: the angle keeps counting.
        {0, 720, 450},    // Two turns stop at the maximum.
        {0, -720, -450},
    };
    for (const Case& c : cases) {
        turn(c.from, c.to);
        EXPECT_NEAR(wheel->angle(), c.expected, 0.01) << c.from << " -> " << c.to;
        wheel->pointerUp();
        frames(240);
        ASSERT_EQ(wheel->angle(), 0);
    }
}

TEST_F(SteeringWheelTest, AtTheStopTurningBackAnswersAtOnce) {
    turn(0, 600);
    ASSERT_EQ(wheel->angle(), 450);
    wheel->pointerDrag(rimX(570), rimY(570));  // 30 degrees back.
    EXPECT_NEAR(wheel->angle(), 420, 0.01);
}

TEST_F(SteeringWheelTest, LetGoItReturnsToTheCentreAtItsSpeedWithoutOvershoot) {
    turn(0, 90);
    frames(30);
    EXPECT_NEAR(wheel->angle(), 90, 1e-4) << "held, it stays put";
    wheel->pointerUp();
    EXPECT_FALSE(wheel->isHeld());
    frames(15);
    EXPECT_NEAR(wheel->angle(), 45, 0.01);  // 180 degrees per second for a quarter second.
    frames(60);
    EXPECT_EQ(wheel->angle(), 0);
}

TEST_F(SteeringWheelTest, PausedGameTimeHoldsTheWheelWhereItWasLeft) {
    turn(0, 90);
    wheel->pointerUp();
    engine.time().setTimeScale(0);
    frames(60);
    EXPECT_NEAR(wheel->angle(), 90, 1e-4);
    engine.time().setTimeScale(1);
    frames(60);
    EXPECT_EQ(wheel->angle(), 0);
}

TEST_F(SteeringWheelTest, OnlyAPointerInsideItsRectangleTakesHold) {
    EXPECT_FALSE(wheel->pointerDown(kCx + 151, kCy));
    EXPECT_FALSE(wheel->pointerDown(0, 0));
    EXPECT_FALSE(wheel->isHeld());
    wheel->pointerDrag(rimX(90), rimY(90));
    EXPECT_EQ(wheel->angle(), 0);

    EXPECT_TRUE(wheel->pointerDown(kCx, kCy)) << "the very centre is inside, though it has no bearing yet";
    wheel->pointerDrag(rimX(0), rimY(0));
    wheel->pointerDrag(rimX(45), rimY(45));
    EXPECT_NEAR(wheel->angle(), 45, 0.01);
}

TEST_F(SteeringWheelTest, AxisDrivesTowardItsShareOfTheMaximumAndReleaseReturns) {
    wheel->setAngleFromAxis(1);
    frames(30);
    EXPECT_NEAR(wheel->angle(), 180, 0.01);  // 360 degrees per second.
    frames(60);
    EXPECT_EQ(wheel->angle(), 450);
    wheel->setAngleFromAxis(-0.5f);
    frames(180);
    EXPECT_EQ(wheel->angle(), -225);
    wheel->setAngleFromAxis(0);
    frames(30);
    EXPECT_NEAR(wheel->angle(), -135, 0.01) << "back at the return speed";
    wheel->setAngleFromAxis(7);  // Out of range: full lock, no further.
    frames(300);
    EXPECT_EQ(wheel->angle(), 450);
}

TEST_F(SteeringWheelTest, HiddenWhileHeldItLetsGo) {
    turn(0, 90);
    wheel->setEnabled(false);
    EXPECT_FALSE(wheel->isHeld());
    EXPECT_FALSE(wheel->pointerDown(kCx, kCy)) << "a hidden wheel takes no finger";
    wheel->setEnabled(true);
    frames(60);
    EXPECT_EQ(wheel->angle(), 0);
}

TEST_F(SteeringWheelTest, AMaximumThatIsNotAboveZeroIsReportedAndReplaced) {
    engine::SceneObject* o = nullptr;
    engine.world().build([&] {
        o = &object("BadWheel");
        o->addComponent<SteeringWheel>()->maximumAngle = 0;
    });
    frame();
    EXPECT_TRUE(logLines.contains("BadWheel: SteeringWheel.maximumAngle"));
    EXPECT_EQ(o->getComponent<SteeringWheel>()->maximumAngle, 450);
}

}  // namespace
