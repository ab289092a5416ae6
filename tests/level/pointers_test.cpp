/*
 * Places checkpoints and route objects by hand, steps whole frames, and compares what bus::Arrow
 * and bus::LookAt have turned towards. Both components find their own target among the active
 * objects, but they differ in timing: the arrow takes its target in one frame and turns from the
 * next, while LookAt already faces its route after the first frame. The frame counts in the tests
 * depend on that difference.
 */
#include <gtest/gtest.h>

#include "level/arrow.h"
#include "level/check_point_trigger.h"
#include "level/look_at.h"
#include "platform/engine/core/quat.h"
#include "progress/game_fixture.h"

namespace bustest {
namespace {

using engine::Quat;
using engine::Vec3;

// The guidance arrow and the route pointer, with checkpoints that nothing drives through.
class Pointers : public GameFixture {
  protected:
    engine::SceneObject& checkpoint(const std::string& name, Vec3 at, bool active) {
        auto& o = object(name);
        o.setPosition(at);
        o.setActive(active);
        world().build([&] { o.addComponent<bus::CheckPointTrigger>(); });
        return o;
    }
    // The wanted rotation is worked out afresh from both current positions, so it stays right
    // after either object has moved. The two must stand apart, or there is no direction to look
    // along.
    static bool faces(const engine::SceneObject& who, const engine::SceneObject& target) {
        return Quat::angle(who.rotation(), Quat::lookRotation(target.position() - who.position())) < 0.5f;
    }
};

TEST_F(Pointers, AnArrowWithoutATargetTakesTheActiveCheckpointByItself) {
    checkpoint("Passed", {0, 0, -10}, false);
    auto& next = checkpoint("Next", {10, 0, 10}, true);
    auto& arrow = spawn<bus::Arrow>("Arrow");
    EXPECT_EQ(bus::Arrow::Instance.get(), &arrow);
    frame();
    EXPECT_EQ(arrow.Target.get(), &next);
    EXPECT_LT(Quat::angle(arrow.object().rotation(), Quat::identity()), 0.01f)
        << "it turns from the next frame";
    frame();
    EXPECT_TRUE(faces(arrow.object(), next));
}

TEST_F(Pointers, AnArrowWhoseTargetIsDestroyedLooksForTheActiveCheckpoint) {
    auto& passed = checkpoint("Passed", {0, 0, -10}, false);
    auto& next = checkpoint("Next", {10, 0, 10}, true);
    auto& arrow = spawn<bus::Arrow>("Arrow");
    arrow.Target = passed;
    frames(2);
    EXPECT_EQ(arrow.Target.get(), &passed) << "a passed checkpoint still exists";
    EXPECT_TRUE(faces(arrow.object(), passed));
    // Only destruction makes the arrow search again. "Passed" was inactive from the start and
    // still held as target. Two frames cover the new search, and the extra one below gives it time
    // to turn.
    world().destroy(passed);
    frames(2);
    EXPECT_EQ(arrow.Target.get(), &next);
    frame();
    EXPECT_TRUE(faces(arrow.object(), next));
}

TEST_F(Pointers, AnArrowWithNothingToFaceKeepsItsOrientation) {
    auto& arrow = spawn<bus::Arrow>("Arrow");
    arrow.object().setEulerAngles({0, 45, 0});
    const Quat held = arrow.object().rotation();
    frames(3);
    EXPECT_FALSE(arrow.Target);
    EXPECT_LT(Quat::angle(arrow.object().rotation(), held), 0.01f);
}

TEST_F(Pointers, LookAtFollowsTheActiveRoute) {
    // The inactive object is made first, so a lookup by name alone could settle on it.
    object("CheckPoints").setActive(false);
    auto& route = object("CheckPoints");
    route.setPosition({-5, 2, 5});
    auto& look = spawn<bus::LookAt>("Pointer");
    frame();
    EXPECT_EQ(look.target.get(), &route) << "the inactive one of that name is passed over";
    EXPECT_TRUE(faces(look.object(), route));
    // The route jumps to the opposite side, so a rotation computed only once would fail here.
    route.setPosition({5, 0, -5});
    frame();
    EXPECT_TRUE(faces(look.object(), route));
}

TEST_F(Pointers, LookAtWithoutARouteSaysSo) {
    spawn<bus::LookAt>("Pointer");
    frames(2);
    EXPECT_TRUE(logLines.contains("Pointer: LookAt: the scene has no active object named \"CheckPoints\""));
}

}  // namespace
}  // namespace bustest
