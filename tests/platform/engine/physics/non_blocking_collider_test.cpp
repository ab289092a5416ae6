/*
 * Checks colliders that rays hit but bodies and triggers ignore. Each test places such leaves,
 * lets something move through them or carries them through something, and then looks at positions,
 * trigger notes or a ray. Both sides of a meeting carry a journal, so an event would be noted
 * whichever side received it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physicstest {
namespace {

using ::testing::IsEmpty;

// Leaves over a bay: a camera's ray stops at them, a bus drives through them and sets nothing off.
class NonBlockingColliders : public PhysicsFixture {
  protected:
    engine::SceneObject& leaves(Vec3 position, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = object("Leaves", parent);
        o.setPosition(position);
        add<TriggerJournal>(o);
        add<engine::BoxCollider>(o, [](auto& c) {
            c.size = {2, 2, 2};
            c.blocksBodies = false;
        });
        return o;
    }
};

TEST_F(NonBlockingColliders, ACrateFallsThroughThemAndARayStopsAtThem) {
    leaves({0, 0, 0});
    engine::SceneObject& crate = box("Crate", {0, 3, 0}, 0.5f);
    body(crate);

    seconds(1.5);

    // The leaves reach from y = -1 to 1, so below -2 the crate is clear of them.
    EXPECT_LT(crate.position().y, -2) << "nothing held the crate up";
    auto hit = physics().raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Leaves");
    EXPECT_NEAR(hit->point.y, 1, 1e-3);
}

TEST_F(NonBlockingColliders, SetOffNoTriggerAndFeelNone) {
    leaves({0, 0, 0});
    engine::SceneObject& sensor = box("Sensor", {0, 0, -4}, 1, true);
    add<Mover>(sensor, [](Mover& m) { m.velocity = {0, 0, 4}; });

    seconds(2);

    // Starts at z = -4 and covers 8 metres in two seconds, through leaves that reach from -1 to 1.
    EXPECT_GT(sensor.position().z, 3) << "the sensor passed right through";
    EXPECT_THAT(TriggerJournal::lines(), IsEmpty());
}

// On a moving body they ride along without becoming part of its shape, so they push nothing either.
TEST_F(NonBlockingColliders, OnABodyRideAlongAndPushNothing) {
    engine::SceneObject& van = object("Van");
    van.setPosition({0, 0, -6});
    // The position is in world space, so the leaves sit right on the van.
    leaves({0, 0, -6}, &van);
    body(van, engine::RigidBodyKind::Kinematic);
    add<Mover>(van, [](Mover& m) { m.velocity = {0, 0, 3}; });
    // Without gravity the ball stays where it is unless something pushes it.
    noGravity();
    engine::SceneObject& ball = box("Ball", {0, 0, 0}, 0.5f);
    body(ball);

    seconds(2);

    // The van covers 6 metres and ends at z = 0, with its leaves all around the ball.
    EXPECT_NEAR(ball.position().z, 0, 1e-3) << "the van's leaves did not push the ball";
    auto hit = physics().raycast({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(hit) << "the leaves moved with the van to where the ray looks";
    EXPECT_EQ(hit->collider->object().name(), "Leaves");
}

}  // namespace
}  // namespace physicstest
