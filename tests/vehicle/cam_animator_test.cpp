/*
 * Checks the camera fly-through that plays at the start of a level. About a second in, CamAnimator
 * picks the flight for the current level, shows the skip button and moves the camera leg by leg
 * from start marker to end marker. A leg switches off named components of the camera when it
 * starts and switches others on when it ends. The tests run on a manual clock at sixty frames a
 * second, so positions and times can be worked out exactly. They use the skip button's visibility
 * to tell whether a flight is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_fixture.h"
#include "platform/vehicle_physics/follow_camera.h"
#include "vehicle/cam_animator.h"
#include "vehicle/camera_control.h"

namespace bustest {
namespace {

using engine::Quat;
using engine::Vec3;

// One stretch of a flight. The lists hold type names of components on the camera: disable applies
// when the leg starts, enable when it ends.
struct Leg {
    Vec3 from, to;
    std::vector<std::string> disable, enable;
    float yaw = 0;  // Of the start marker.
};

// The level camera with its follow camera, camera views and fly-through, and a skip button that the
// scene starts hidden. Fly-through k runs along x = 100 k.
class FlyThrough : public LevelFixture {
  protected:
    // Opens the level first, because the level number decides which flight is played, then creates
    // the camera and its flights in one build.
    void open(int level, std::vector<std::vector<Leg>> flights) {
        openLevel(level);
        world().build([&] {
            auto& camera = object("Camera");
            // Height 50 is far from the flights, which run at height 10, so any early move is
            // noticed.
            camera.setPosition({0, 50, 0});
            follow = camera.addComponent<vehicle_physics::FollowCamera>();
            // The position checks need a follow camera that leaves the camera where it is even
            // while enabled.
            follow->setMode(vehicle_physics::CameraMode::None);
            views = camera.addComponent<bus::CameraControl>();
            animator = camera.addComponent<bus::CamAnimator>();
            skip = &object("Skip", canvas);
            skip->setActive(false);
            animator->skip_btn = skip;
            for (const auto& legs : flights)
                animator->animations.push_back(flight(legs));
        });
    }
    // Past the first frame and the one-second wait, to the step that starts the fly-through.
    void untilStarted() {
        frame();
        // The limit ends the wait when no flight ever starts. It counts from the engine's launch
        // and not from open, so the three cases of the first test, a little over a second each,
        // share these five seconds.
        while (!skip->activeSelf() && engine->time().time() < 5)
            frame();
    }
    engine::SceneObject& camera() { return animator->object(); }

    vehicle_physics::FollowCamera* follow = nullptr;
    bus::CameraControl* views = nullptr;
    bus::CamAnimator* animator = nullptr;
    engine::SceneObject* skip = nullptr;

  private:
    bus::CamAnimation flight(const std::vector<Leg>& legs) {
        bus::CamAnimation animation;
        for (const Leg& leg : legs) {
            bus::CamAnimationFrame f;
            auto& start = object("From" + std::to_string(markers++));
            start.setPose(leg.from, Quat::euler(0, leg.yaw, 0));
            auto& end = object("To" + std::to_string(markers++));
            // The end marker faces the opposite way to the start marker, so a test can tell which
            // of the two the camera turns toward.
            end.setPose(leg.to, Quat::euler(0, leg.yaw + 180, 0));
            f.startTransform = start;
            f.endTransform = end;
            f.disableAtStart = leg.disable;
            f.enableAtEnd = leg.enable;
            animation.animationFrames.push_back(f);
        }
        return animation;
    }
    // Runs on across calls to open, which keeps marker names unique within a test.
    int markers = 0;
};

std::vector<std::vector<Leg>> threeFlights() {
    std::vector<std::vector<Leg>> flights;
    for (int k = 0; k < 3; ++k) {
        const float x = 100.0f * static_cast<float>(k);
        flights.push_back({Leg{{x, 10, 0}, {x, 10, 40}, {}, {}}});
    }
    return flights;
}

TEST_F(FlyThrough, StartsOneSecondInWithTheLevelsFlightClampedToThoseThereAre) {
    struct Case {
        int level;
        int played;
    };
    // With three flights the valid indexes are 0 to 2: level 1 plays flight 1, level 7 is clamped
    // to 2 and level -3 to 0.
    for (const Case c : {Case{1, 1}, Case{7, 2}, Case{-3, 0}}) {
        SCOPED_TRACE(c.level);
        open(c.level, threeFlights());
        const double opened = engine->time().time();
        frame();
        // Together with the frame before, 59 frames or about 0.983 s have passed, just short of
        // the one-second wait.
        frames(58);
        EXPECT_FALSE(skip->activeSelf()) << "not before a second";
        EXPECT_EQ(camera().position(), (Vec3{0, 50, 0}));
        untilStarted();
        EXPECT_NEAR(engine->time().time() - opened, 1 + kFrame, 1.5 * kFrame);
        EXPECT_EQ(animator->currentAnimationIndex, c.played);
        EXPECT_EQ(animator->currentAnimationFrameIndex, 0);
        // Flights differ in x by 100, so x alone tells which one is playing.
        EXPECT_EQ(camera().position().x, 100.0f * static_cast<float>(c.played)) << "at the flight's start";
        EXPECT_TRUE(skip->activeSelf());
        // Removes this case's camera and markers before the next case builds its own.
        world().unloadScene();
    }
}

TEST_F(FlyThrough, EachStepMovesBySpeedTimesTheLastFrameAndTurnsTowardTheStartOrientation) {
    open(0, {{Leg{{0, 10, 0}, {0, 10, 100}, {}, {}, /*yaw=*/90}}});
    untilStarted();
    const Quat startLook = Quat::euler(0, 90, 0);
    const Quat endLook = Quat::euler(0, 270, 0);
    const float startAngle = Quat::angle(camera().rotation(), startLook);
    const float endAngle = Quat::angle(camera().rotation(), endLook);
    const float z = camera().position().z;
    EXPECT_NEAR(z, 30 * kFrame, 1e-4) << "the first step runs at once";
    // 57 frames are 0.95 s, which leaves out the tenth step and keeps the count at nine.
    frames(57);
    // Nine more steps of 30 x 1/60 in 0.95 s: five units a second at sixty frames a second.
    EXPECT_NEAR(camera().position().z - z, 9 * 30 * kFrame, 1e-3);
    // The two looks are opposite headings, 90 and 270 degrees, so turning toward the start look
    // has to lead away from the end look.
    EXPECT_LT(Quat::angle(camera().rotation(), startLook), startAngle);
    EXPECT_GT(Quat::angle(camera().rotation(), endLook), endAngle);
}

TEST_F(FlyThrough, ALegShorterThanOneUnitEndsOnItsFirstStep) {
    // The first leg is half a unit long and so already counts as finished on the first step, which
    // must then go straight on to the second leg.
    open(0, {{Leg{{0, 10, 0}, {0, 10, 0.5f}, {"FollowCamera"}, {"FollowCamera"}},
              Leg{{50, 10, 0}, {50, 10, 50}, {"CameraControl"}, {}}}});
    untilStarted();
    EXPECT_EQ(animator->currentAnimationFrameIndex, 1);
    EXPECT_TRUE(follow->enabled()) << "the first leg's end list has run";
    EXPECT_FALSE(views->enabled()) << "and the second leg's start list";
    EXPECT_NEAR(camera().position().x, 50, 1e-4) << "from the second leg's start";
    // The same step has also moved the camera 30 / 60 = 0.5 along the second leg, so the change of
    // legs costs no step.
    EXPECT_NEAR(camera().position().z, 30 * kFrame, 1e-4);
}

TEST_F(FlyThrough, ReachingTheLastLegsEndFinishesIt) {
    open(0, {{Leg{{0, 10, 0}, {0, 10, 10}, {"FollowCamera"}, {}},
              Leg{{0, 10, 20}, {0, 10, 30.2f}, {"CameraControl"}, {"FollowCamera", "CameraControl"}}}});
    untilStarted();
    EXPECT_FALSE(follow->enabled());
    int steps = 0;
    // The frame limit keeps a flight that never finishes from hanging the test.
    while (skip->activeSelf() && steps++ < 2000)
        frame();
    EXPECT_EQ(animator->currentAnimationFrameIndex, 1);
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(views->enabled());
    EXPECT_FALSE(animator->isCallPending("updateAnimation"));
    // Within a unit of the end the leg is over; the closing step still moves half a unit of the rest.
    const Vec3 at = camera().position();
    // From 20 in steps of 0.5 the camera comes to 29.5, which is 0.7 short of 30.2 and so within a
    // unit. One more half unit leaves it at 30.0 and not on the marker.
    EXPECT_NEAR(at.z, 30.2f - 0.2f, 1e-3);
    frames(30);
    EXPECT_EQ(camera().position(), at) << "and nothing moves it after";
}

TEST_F(FlyThrough, SkipAppliesOnlyTheLastLegsEnableList) {
    // The first leg ends on the first step and leaves FollowCamera off. The second is 190 units
    // long, so ten frames later it is still under way with CameraControl off.
    open(0, {{Leg{{0, 10, 0}, {0, 10, 0.5f}, {"FollowCamera"}, {}},
              Leg{{0, 10, 10}, {0, 10, 200}, {"CameraControl"}, {"CameraControl"}},
              Leg{{0, 10, 300}, {0, 10, 400}, {}, {"FollowCamera"}}}});
    untilStarted();
    frames(10);
    ASSERT_EQ(animator->currentAnimationFrameIndex, 1);
    animator->Skip();
    // Skip jumps to the last leg's index and runs only its enable list. The second leg's own list,
    // which would have switched CameraControl back on, is passed over.
    EXPECT_EQ(animator->currentAnimationFrameIndex, 2);
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(views->enabled()) << "left off by the leg that was cut short";
    EXPECT_FALSE(skip->activeSelf());
    const Vec3 at = camera().position();
    frames(30);
    EXPECT_EQ(camera().position(), at) << "the camera stays where it was";
}

TEST_F(FlyThrough, AListNamingNoComponentOfTheCameraIsReportedAndSkipped) {
    // The unknown name stands first, so FollowCamera is switched off only if the list goes on
    // after a miss.
    open(0, {{Leg{{0, 10, 0}, {0, 10, 50}, {"Horn", "FollowCamera"}, {}}}});
    untilStarted();
    EXPECT_TRUE(logLines.contains("CamAnimator found no component Horn to disable"));
    EXPECT_FALSE(follow->enabled()) << "the other names still apply";
    EXPECT_TRUE(skip->activeSelf());
}

TEST_F(FlyThrough, WithoutFlightsNothingStarts) {
    open(0, {});
    // No flight shows the skip button here, so this runs until the five-second limit.
    untilStarted();
    EXPECT_TRUE(logLines.contains("CamAnimator.animations is empty"));
    EXPECT_FALSE(skip->activeSelf());
    // Called directly, as a button or a timed call might do, to show that both cope with an empty
    // list of flights.
    animator->Skip();
    animator->updateAnimation();
}

}  // namespace
}  // namespace bustest
