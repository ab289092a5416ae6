/*
 * Pauses the moving bus and checks that its parts hold their place and later start again from
 * rest. One test pauses both parts, the other only the front, where the joint has to hold the
 * back. The pause is set both by direct calls and by method name through invoke, so both routes
 * are covered.
 */
#include "platform/vehicle_physics/rigid_body_pause.h"

#include <gtest/gtest.h>

#include "platform/vehicle_physics/bus_fixture.h"

namespace vehicletest {
namespace {

class RigidBodyPauseTest : public BusFixture {
  protected:
    RigidBodyPauseTest() {
        pauseFront = front->addComponent<RigidBodyPause>();
        pauseBack = back->addComponent<RigidBodyPause>();
    }

    RigidBodyPause* pauseFront = nullptr;
    RigidBodyPause* pauseBack = nullptr;
};

TEST_F(RigidBodyPauseTest, APausedBusStandsStillWithTheThrottleDownAndStartsFromRestWhenLetGo) {
    ASSERT_TRUE(reach(10));
    ASSERT_TRUE(pauseFront->invoke("SetPaused", true));
    pauseBack->pause();
    EXPECT_TRUE(pauseFront->isPaused());
    // Stillness is measured only after this frame, when the pause has taken hold. reach() left the
    // throttle at 1, so the engine is still asked to push for the next five seconds.
    frame();
    EXPECT_EQ(front->getComponent<engine::RigidBody>()->velocity().length(), 0);
    EXPECT_EQ(vc->forwardSpeed(), 0);
    Vec3 frontAt = front->position(), backAt = back->position();
    Quat frontTurn = front->rotation();
    frames(seconds(5));
    EXPECT_LT(Vec3::distance(front->position(), frontAt), 1e-4);
    EXPECT_LT(Vec3::distance(back->position(), backAt), 1e-4);
    EXPECT_LT(Quat::angle(front->rotation(), frontTurn), 0.01);

    // Off before the release, so any speed seen after the next frame would be left over from
    // before the pause.
    vc->setThrottle(0);
    ASSERT_TRUE(pauseFront->invoke("Release"));
    pauseBack->setPaused(false);
    EXPECT_FALSE(pauseFront->isPaused());
    frame();
    EXPECT_LT(std::abs(vc->forwardSpeed()), 0.05) << "released at rest, not at its old speed";
    EXPECT_TRUE(reach(3)) << "and drives off again";
    EXPECT_TRUE(joint->joined());
}

TEST_F(RigidBodyPauseTest, PausingTheFrontAloneHoldsTheBackOnItsHinge) {
    ASSERT_TRUE(reach(5));
    pauseFront->pause();
    // Gives the back part time to come to rest against the held front before its place is
    // recorded.
    frames(seconds(3));
    Vec3 backAt = back->position();
    frames(seconds(3));
    EXPECT_LT(Vec3::distance(back->position(), backAt), 0.01);
    EXPECT_LT(Vec3::distance(jointOnBack(), jointOnFront()), 0.05);
}

}  // namespace
}  // namespace vehicletest
