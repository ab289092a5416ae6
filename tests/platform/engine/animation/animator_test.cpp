/*
 * Runs walking figures and door sets for stretches of game time and checks where they end up. The
 * tests set float parameters on an Animator, let frames pass and then read positions, rotations or
 * the open amount. A figure walks the way it faces, so a component that only turns it is enough to
 * steer it. Doors move away from their closed pose and back to it, and both kinds stand still when
 * the time scale is zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/animation/animator.h"
#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/routine.h"

namespace widgettest {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Quat;
using engine::Vec3;

// Steers a figure the only way game code does: it turns it toward its target every 0.1 s of game time.
class Facer : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Facer>& t) { t.name("WidgetTestFacer"); }
    void start() override { startRoutine(face()); }
    engine::Routine face() {
        while (true) {
            object().lookAt(target);
            // Without this wait the loop would never hand control back to the engine. Between two
            // turns a figure at 0.48 m/s walks about 0.05 m straight on.
            co_await engine::wait(0.1);
        }
    }
    Vec3 target;
};

class Animation : public enginetest::EngineFixture {
  protected:
    Animator& animator(engine::SceneObject& o, AnimatorController controller) {
        Animator* a = nullptr;
        engine.world().build([&] {
            a = o.addComponent<Animator>();
            a->controller = controller;
        });
        return *a;
    }
    // Rounds to whole frames, as a bare cast could lose one to a product just under a whole
    // number. 0.32 s gives 19.2 + 0.5, cut to 19 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(Animation, WalkingFigureTurnedTowardAPointWalksToIt) {
    auto& figure = object("Figure");
    figure.setEulerAngles({0, -90, 0});  // Facing away, to the left.
    auto& walk = animator(figure, AnimatorController::WalkingFigure);
    auto* facer = figure.addComponent<Facer>();
    facer->target = {4, 0, 3};
    walk.setFloat(Animator::kForward, 0.4f);
    float closest = 1e9f;
    // 15 s leaves more than 4 s after the arrival, for the check that the figure stays near. The
    // closest approach is kept apart, as it walks on past the point and turns back.
    for (int i = 0; i < 60 * 15; ++i) {
        frame();
        closest = std::min(closest, Vec3::distance(figure.position(), facer->target));
    }
    EXPECT_LT(closest, 0.1f) << "5 m at 0.4 x 1.2 m/s takes about 10.4 s";
    EXPECT_LT(Vec3::distance(figure.position(), facer->target), 0.2f) << "and it keeps close once there";
}

TEST_F(Animation, WalkingFigureStandsWhenTimeStopsOrItsForwardIsZero) {
    auto& figure = object("Figure");
    auto& walk = animator(figure, AnimatorController::WalkingFigure);
    walk.setFloat(Animator::kForward, 0.4f);
    seconds(1);
    // 0.4 x 1.2 m/s for one second, along z because the figure was never turned.
    EXPECT_NEAR(figure.position().z, 0.48f, 0.01f);
    Vec3 there = figure.position();
    engine.time().setTimeScale(0);
    seconds(2);
    EXPECT_EQ(figure.position(), there);
    engine.time().setTimeScale(1);
    walk.setFloat(Animator::kForward, 0);
    seconds(1);
    EXPECT_EQ(figure.position(), there);
}

class Doors : public Animation {
  protected:
    Doors() {
        left.setLocalPosition({-0.5f, 0, 0});
        right.setLocalPosition({0.5f, 0, 0});
        // Closed at 30 degrees rather than 0, so a swing that replaced the closed rotation instead
        // of adding to it would show.
        right.setLocalEulerAngles({0, 30, 0});
        closedLeft = left.localRotation();
        closedRight = right.localRotation();
    }
    // Has to be declared before the leaves: members are initialised in this order, and both leaves
    // take it as their parent.
    engine::SceneObject& set = object("Doors");
    engine::SceneObject& left = object("Left", &set);
    engine::SceneObject& right = object("Right", &set);
    Quat closedLeft, closedRight;
};

TEST_F(Doors, OpenOverOpenTimeSwingingApartAndCloseBackToTheirClosedPose) {
    auto& doors = animator(set, AnimatorController::DoorSet);
    doors.doorSlide = {0.2f, 0, 0};
    doors.setFloat(Animator::kOpenClose, 1);
    // 18 frames bring the doors half open, so the whole way takes about 0.6 s. The 19 frames that
    // follow make 37, one more than needed.
    seconds(0.3);
    EXPECT_NEAR(doors.openAmount(), 0.5f, 0.02f);
    seconds(0.32);
    EXPECT_EQ(doors.openAmount(), 1.0f);
    EXPECT_NEAR(Quat::angle(left.localRotation(), closedLeft * Quat::angleAxis(90, Vec3::up())), 0, 0.01f);
    EXPECT_NEAR(Quat::angle(right.localRotation(), closedRight * Quat::angleAxis(-90, Vec3::up())), 0, 0.01f)
        << "the second leaf swings the other way";
    // The slide of 0.2 is mirrored for the second leaf: -0.5 + 0.2 = -0.3 and 0.5 - 0.2 = 0.3.
    EXPECT_NEAR(left.localPosition().x, -0.3f, 1e-5f);
    EXPECT_NEAR(right.localPosition().x, 0.3f, 1e-5f) << "the leaves slide apart";

    doors.setFloat(Animator::kOpenClose, -1);
    seconds(0.62);
    EXPECT_EQ(doors.openAmount(), 0.0f);
    EXPECT_EQ(left.localPosition(), Vec3(-0.5f, 0, 0));
    EXPECT_EQ(right.localPosition(), Vec3(0.5f, 0, 0));
    EXPECT_LT(Quat::angle(left.localRotation(), closedLeft), 1e-3f);
    EXPECT_LT(Quat::angle(right.localRotation(), closedRight), 1e-3f);
}

TEST_F(Doors, HoldWhereTheyAreAtZeroAndStandStillWithTime) {
    auto& doors = animator(set, AnimatorController::DoorSet);
    doors.setFloat(Animator::kOpenClose, 1);
    seconds(0.2);
    // Stopped after 12 frames, about a third open, so both drifting on and falling shut would
    // show.
    doors.setFloat(Animator::kOpenClose, 0);
    float held = doors.openAmount();
    Quat pose = left.localRotation();
    seconds(1);
    EXPECT_EQ(doors.openAmount(), held);
    EXPECT_EQ(left.localRotation().y, pose.y);
    doors.setFloat(Animator::kOpenClose, 1);
    engine.time().setTimeScale(0);
    seconds(1);
    EXPECT_EQ(doors.openAmount(), held) << "doors run on game time";
}

TEST_F(Doors, ParameterNeverSetReadsZero) {
    auto& doors = animator(set, AnimatorController::DoorSet);
    EXPECT_EQ(doors.getFloat("Anything"), 0);
    seconds(1);
    EXPECT_EQ(doors.openAmount(), 0);
}

}  // namespace
}  // namespace widgettest
