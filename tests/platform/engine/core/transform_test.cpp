/*
 * Checks the conventions that code built on the engine core relies on: which way positive angles
 * turn, how a child's pose follows from its parents, and what lookups, logs and random draws give
 * back. The rotation, logging and random tests build their own values and need no world. The
 * hierarchy tests get a fresh engine from the fixture, create objects in its world, change them
 * and read the result at once, running a frame where a destroy has to finish first. Expected
 * vectors are worked out by hand, with x to the right, y up and z forward.
 */
#include <gtest/gtest.h>

#include "vec3_expect.h"

#include "platform/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

using engine::Quat;
using engine::Vec3;

using testsupport::expectNear;

TEST(Rotation, EulerDegreesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {350, 200, 5}, {10, 0, 270}, {89, 30, 0}};
    for (Vec3 e : cases) {
        Quat q = Quat::euler(e);
        Quat back = Quat::euler(q.eulerAngles());
        // Compares the turns and not the angles, since one turn can be written in several ways: a
        // pitch of 350 is the same as one of -10.
        EXPECT_LT(Quat::angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Rotation, YawTurnsForwardToTheRight) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(-90, 0, 0) * Vec3::forward(), Vec3::up());  // Negative pitch looks up.
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
}

TEST(Rotation, LookRotationAndRotateTowards) {
    Quat q = Quat::lookRotation({1, 0, 1});
    expectNear(q.eulerAngles(), {0, 45, 0});
    Quat step = Quat::rotateTowards(Quat::identity(), q, 10);
    EXPECT_NEAR(Quat::angle(Quat::identity(), step), 10, 1e-3);
    // The target is only 45 degrees away, so a step of 90 must land on it. The exact comparison
    // leaves no room for a rounded near miss.
    EXPECT_EQ(Quat::rotateTowards(Quat::identity(), q, 90).y, q.y) << "never overshoots";
}

class Hierarchy : public EngineFixture {};

TEST_F(Hierarchy, WorldPoseComposesThroughParents) {
    auto& parent = object("P");
    auto& child = object("C", &parent);
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is doubled by the parent's scale, turned to (2, 0, 0) by its yaw
    // of 90 and added to x = 10.
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), Vec3::right());
    child.setPosition({10, 0, -4});
    // The same sum backwards: the world offset (0, 0, -4) turns back to (4, 0, 0) and is halved by
    // the scale.
    expectNear(child.localPosition(), {2, 0, 0});
    expectNear(parent.inverseTransformPoint(child.position()), child.localPosition());
}

TEST_F(Hierarchy, DetachKeepsTheWorldPose) {
    auto& parent = object("P");
    auto& child = object("C", &parent);
    parent.setPosition({1, 2, 3});
    parent.setEulerAngles({0, 30, 0});
    child.setLocalPosition({0, 0, 5});
    child.setLocalEulerAngles({0, 15, 0});
    Vec3 before = child.position();
    child.detach();
    EXPECT_EQ(child.parent(), nullptr);
    expectNear(child.position(), before);
    expectNear(child.eulerAngles(), {0, 45, 0}, 1e-3f);
    // A detached object becomes a root and is listed after the roots already there.
    EXPECT_EQ(engine.world().roots().back().get(), &child);
}

TEST_F(Hierarchy, LookAtWithWorldUp) {
    auto& o = object("O");
    o.setPosition({0, 0, 0});
    o.lookAt({0, 0, -10});
    expectNear(o.forward(), {0, 0, -1});
    // Straight back is a half turn, which could be made about any level axis too. Only the turn
    // about y leaves the object upright.
    expectNear(o.up(), Vec3::up());
}

TEST_F(Hierarchy, ChildrenByIndexNameAndPathAndSceneSearchAmongActive) {
    auto& canvas = object("Canvas");
    auto& dialogues = object("Dialogues", &canvas);
    auto& pause = object("Pause", &dialogues);
    object("Help", &dialogues);
    EXPECT_EQ(dialogues.child(0), &pause);
    EXPECT_EQ(dialogues.child(5), nullptr);
    EXPECT_EQ(canvas.findChild("Dialogues/Pause"), &pause);
    EXPECT_EQ(pause.path(), "Canvas/Dialogues/Pause");
    EXPECT_EQ(engine.world().find("Pause"), &pause);
    EXPECT_EQ(engine.world().find("Canvas/Dialogues/Pause"), &pause);
    pause.setActive(false);
    EXPECT_EQ(engine.world().find("Pause"), nullptr) << "the scene search sees only active objects";
    EXPECT_EQ(dialogues.findChild("Pause"), &pause) << "a child lookup sees inactive ones";
}

TEST_F(Hierarchy, ReparentingUnderInactiveParentDeactivates) {
    Journal::entries().clear();
    auto& hidden = object("Hidden");
    hidden.setActive(false);
    auto& o = object("O");
    o.addComponent<Journal>()->label = "o";
    // The object's own switch is not touched here; it goes inactive through its new parent and
    // must still be told so.
    o.setParent(&hidden);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(Journal::entries().back(), "o.onDisable");
    // Would close a loop, since the second object already sits under the first.
    hidden.setParent(&o);
    EXPECT_TRUE(logLines.contains("under its own descendant"));
}

TEST_F(Hierarchy, RefsReadEmptyAfterDestroyEvenWhenTheSlotIsReused) {
    auto& a = object("A");
    engine::Ref<engine::SceneObject> ref(a);
    engine.world().destroy(a);
    // Lets the destroy finish, so that the slot is free when the next object is made.
    frame();
    auto& b = object("B");  // Likely takes the freed slot.
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.get(), &b);
    engine::Ref<engine::SceneObject> empty;
    EXPECT_FALSE(empty);
}

TEST(LogSwitch, SilencesTheGamesLinesUnlessForcedOnButNeverAFailure) {
    engine::Log log;
    engine::CapturingLogSink sink;
    log.setSink(&sink);
    log.info("one");
    log.setEnabled(false);
    log.info("two");
    log.error("three");
    log.failure("cannot read scene.json");
    log.errorReport()("cannot save");
    // Kept so far are "one", the failure and the error report. "two" and "three" came while the
    // log was off.
    ASSERT_EQ(sink.lines().size(), 3u);
    EXPECT_EQ(sink.lines()[1].text, "cannot read scene.json");
    EXPECT_EQ(sink.lines()[2].level, engine::LogLevel::Error);
    // Wins over the switch, which is still off.
    log.setForcedOn(true);
    log.error("four");
    ASSERT_EQ(sink.lines().size(), 4u);
    EXPECT_EQ(sink.lines()[3].level, engine::LogLevel::Error);
}

TEST(StderrLog, TellsEachErrorOnceAndEveryInfoLine) {
    engine::StderrLogSink sink;
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        sink.write(engine::LogLevel::Error, "scene.json: unknown template");
        sink.write(engine::LogLevel::Info, "frame");
    }
    sink.write(engine::LogLevel::Error, "another");
    // An error is held back when its text was written before, so "another" still gets through.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: scene.json: unknown template\nframe\nframe\nframe\nerror: another\n");
}

TEST(RandomSource, SeededRunsRepeatAndRiggedDrawsComeFirst) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    a.rig({3, 99, -5});
    EXPECT_EQ(a.range(0, 10), 3);
    // The end of a range is not part of it: 99 becomes 9 for a draw from 0 to 10, and -5 becomes
    // 0.
    EXPECT_EQ(a.range(0, 10), 9) << "clamped into the draw's range";
    EXPECT_EQ(a.range(0, 10), 0);
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its start";
}

}  // namespace
}  // namespace enginetest
