/*
 * Drives the follow camera through its modes and compares where it ends up with positions worked
 * out by hand. The first fixture sets a camera far from a bus that heads along +x, with a
 * viewpoint object parented to the bus. The second reuses that setup but turns the bus to +z and
 * adds a wall behind it and a body around it, to test how obstacles pull the view in. A test picks
 * a mode, steps frames and then reads the camera's transform, so nothing is expected of a mode
 * before a frame has run.
 */
#include "platform/vehicle_physics/follow_camera.h"

#include <gtest/gtest.h>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/input_state.h"
#include "platform/engine/physics/box_collider.h"
#include "vec3_expect.h"

namespace {

using engine::Quat;
using engine::Vec3;
using vehicle_physics::CameraMode;
using vehicle_physics::FollowCamera;

using testsupport::expectNear;

// A bus heading along +x (yaw 90) and a camera that starts somewhere else entirely.
class FollowCameraTest : public enginetest::EngineFixture {
  protected:
    FollowCameraTest() {
        bus = &object("Bus");
        bus->setPose({10, 0, 20}, Quat::euler(0, 90, 0));
        // A child of the bus, so its world pose follows the bus without being set again.
        spot = &object("Viewpoint", bus);
        spot->setLocalPosition({1, 3, -2});
        spot->setLocalEulerAngles({10, 20, 0});
        camera = &object("Camera");
        camera->setPose(start, Quat::euler(0, 0, 0));
        follow = camera->addComponent<FollowCamera>();
        follow->setTarget(bus);
        follow->setFixedPositionTarget(spot);
        follow->height = 4;
        follow->distance = 10;
        follow->damping = 3;
    }

    engine::InputState& input() { return engine.system<engine::InputState>(); }

    // Far from each place the tests expect the camera to reach, so a camera that never moved
    // cannot pass for one that arrived.
    const Vec3 start{-50, 30, -50};
    engine::SceneObject* bus = nullptr;
    engine::SceneObject* spot = nullptr;
    engine::SceneObject* camera = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, FixedSitsAtTheViewpointAndMovesWithIt) {
    follow->setMode(CameraMode::Fixed);
    frame();
    expectNear(camera->position(), spot->position(), 1e-4f);
    EXPECT_LT(Quat::angle(camera->rotation(), spot->rotation()), 0.01f);
    bus->setPosition({30, 0, 0});
    frame();
    expectNear(camera->position(), spot->position(), 1e-4f);
}

TEST_F(FollowCameraTest, SmoothFollowSettlesBehindTheHeadingAtHeightAndDistance) {
    follow->setMode(CameraMode::SmoothFollow);
    frame();
    // Ten behind a bus at x 10 that heads along +x is x 0, and the height of 4 gives {0, 4, 20}.
    // The start lies about 90 from there, so a gap still above 10 after one frame shows a gradual
    // approach.
    float firstGap = Vec3::distance(camera->position(), Vec3{0, 4, 20});
    EXPECT_GT(firstGap, 10) << "it closes in, it does not jump";
    frames(300);
    expectNear(camera->position(), {0, 4, 20}, 1e-3f);
    expectNear(camera->forward(), (bus->position() - camera->position()).normalized(), 1e-4f);

    // A bus nosing up a ramp keeps its camera level behind it.
    bus->setRotation(Quat::euler(-20, 90, 0));
    // The expected place is unchanged because only the heading may count. Trailing along the
    // tilted forward axis instead would put the camera about 3.4 lower, 10 times the sine of 20
    // degrees.
    frames(300);
    expectNear(camera->position(), {0, 4, 20}, 1e-3f);
}

TEST_F(FollowCameraTest, SmoothFollowLagDoesNotDependOnTheFrameRate) {
    follow->setMode(CameraMode::SmoothFollow);
    frames(30);
    Vec3 after60Hz = camera->position();

    auto& slow = object("SlowCamera");
    slow.setPose(start, Quat::identity());
    auto* slowFollow = slow.addComponent<FollowCamera>();
    slowFollow->setTarget(bus);
    slowFollow->height = follow->height;
    slowFollow->distance = follow->distance;
    slowFollow->damping = follow->damping;
    // Fifteen frames of 1/30 s cover the same half second as the thirty frames before. The first
    // camera moves on during them, which is why its position was saved earlier. Easing by a fixed
    // share per frame would leave the slow camera well behind.
    frames(15, 1.0 / 30);
    expectNear(slow.position(), after60Hz, 1e-3f);
}

TEST_F(FollowCameraTest, MouseOrbitTurnsWithTheDragAndKeepsPitchWithinItsLimits) {
    follow->minPitch = 5;
    follow->maxPitch = 60;
    follow->orbitSpeed = 0.5f;
    camera->setPosition(bus->position() + Vec3{0, 0, -10});  // Level, due south of the bus.
    follow->setMode(CameraMode::MouseOrbit);
    // Level with the bus means a pitch of 0, which the lower limit raises to 5; being due south
    // and looking north gives a yaw of 0.
    frame();
    EXPECT_NEAR(follow->orbitPitch(), 5, 1e-3) << "taken up from where the camera was, then clamped";
    EXPECT_NEAR(follow->orbitYaw(), 0, 1e-3);

    struct Drag {
        float dx, dy, yaw, pitch;
    };
    // The rows run in order and each starts from the angles the last one left. At 0.5 degrees per
    // unit, 60 sideways gives yaw 30, and -40 downward adds 20 to pitch 5 for 25. Then -400 would
    // add 200 and stops at 60, and 400 would take 200 off and stops at 5.
    const Drag drags[] = {
        {60, 0, 30, 5},     // Sideways turns the yaw only.
        {0, -40, 30, 25},   // Dragging down lifts the camera.
        {0, -400, 30, 60},  // Far down stops at the top limit.
        {0, 400, 30, 5},    // Far up stops at the bottom one.
    };
    for (const Drag& d : drags) {
        // Pressing at the origin makes the following move the whole length of the drag, and the
        // release at the end keeps the jump back to the origin from counting as a turn.
        input().pointerDown(0, 0);
        input().pointerMove(d.dx, d.dy);
        frame();
        input().pointerUp();
        EXPECT_NEAR(follow->orbitYaw(), d.yaw, 1e-3) << d.dx << "," << d.dy;
        EXPECT_NEAR(follow->orbitPitch(), d.pitch, 1e-3) << d.dx << "," << d.dy;
        EXPECT_NEAR(Vec3::distance(camera->position(), bus->position()), 10, 1e-3);
        expectNear(camera->forward(), (bus->position() - camera->position()).normalized(), 1e-4f);
    }
    frame();
    EXPECT_NEAR(follow->orbitYaw(), 30, 1e-3) << "no drag, no turn";
}

TEST_F(FollowCameraTest, NoneAndADisabledCameraLeaveItAlone) {
    follow->setMode(CameraMode::None);
    frames(10);
    // A tolerance of 0: the camera must not have moved at all.
    expectNear(camera->position(), start, 0);
    follow->setMode(CameraMode::SmoothFollow);
    follow->setEnabled(false);
    frames(10);
    expectNear(camera->position(), start, 0);
}

}  // namespace

namespace {

// A wall across the street behind the bus, and the bus's own body around its target.
class FollowCameraClearanceTest : public FollowCameraTest {
  protected:
    // Runs after the base constructor and replaces its bus pose. The wall is 1 thick around z
    // -6.5, so its near face is at -6, while a camera trailing by 10 would sit beyond it at -10.
    // With damping 0 a single frame is enough to put the view in place.
    FollowCameraClearanceTest() {
        bus->setPose({0, 0, 0}, Quat::euler(0, 0, 0));  // Heading +z: the camera trails toward -z.
        solid(object("Body", bus), {2.5f, 3, 12});
        auto& wall = object("Wall");
        wall.setPosition({0, 0, -6.5f});
        solid(wall, {40, 40, 1});
        follow->damping = 0;
        follow->clearance = 0.5f;
    }

    // The collider takes its shape when its object comes alive, so the size goes in before.
    static void solid(engine::SceneObject& o, Vec3 size) {
        // Inactive while the component is added, so the collider does not come alive with its
        // default size.
        o.setActive(false);
        o.addComponent<engine::BoxCollider>()->size = size;
        o.setActive(true);
    }
};

TEST_F(FollowCameraClearanceTest, EveryViewIsPulledInFrontOfAWallButNotOfTheTargetsOwnBody) {
    spot->setLocalPosition({0, 3, -10});  // A fixed viewpoint beyond the wall.
    struct Case {
        CameraMode mode;
        const char* name;
    };
    for (Case c : {Case{CameraMode::SmoothFollow, "follow"}, Case{CameraMode::MouseOrbit, "orbit"},
                   Case{CameraMode::Fixed, "fixed"}}) {
        follow->setMode(c.mode);
        frame();
        // The near face of the wall is at -6 and the clearance is 0.5, so the accepted band from
        // -6.01 to -5 leaves room for how the gap is measured along a slanting view.
        EXPECT_GT(camera->position().z, -6.0f - 0.01f) << c.name << ": on the bus's side of the wall";
        EXPECT_LT(camera->position().z, -5.0f) << c.name << ": no nearer than it has to";
    }
    frame();
    engine.world().find("Wall")->setActive(false);
    follow->setMode(CameraMode::SmoothFollow);
    frame();
    // With the wall gone the full distance of 10 and height of 4 come back within one frame, so
    // being pulled in leaves no lasting mark on the settings.
    expectNear(camera->position(), Vec3{0, 4, -10}, 1e-3f);
}

TEST_F(FollowCameraClearanceTest, SmoothFollowLooksAboveAndAheadOfTheTarget) {
    engine.world().find("Wall")->setActive(false);
    follow->lookHeight = 2;
    follow->lookAhead = 8;
    follow->setMode(CameraMode::SmoothFollow);
    frame();
    // The look point is 2 up and 8 ahead of a bus at the origin heading +z. With the wall off, the
    // camera trails at {0, 4, -10}, so it looks 18 forward and 2 down.
    Vec3 aim = (Vec3{0, 2, 8} - camera->position()).normalized();
    expectNear(camera->forward(), aim, 1e-3f);
}

}  // namespace
