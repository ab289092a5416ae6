/*
 * Steps frames to check that a rider takes its position and rotation from the first anchor in its
 * list whose object is active, with the anchor's offset turned by that object's rotation.
 */
#include <gtest/gtest.h>

#include "platform/engine/animation/match_pose.h"
#include "platform/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

class MatchPoseTest : public EngineFixture {};

TEST_F(MatchPoseTest, RidesOnTheFirstActiveAnchorAndHoldsWhenNoneIs) {
    auto& a = object("A");
    auto& b = object("B");
    a.setActive(false);
    b.setPosition({10, 0, 0});
    // The 90 degree turn about y carries the local offset (0, 0, 2) to (2, 0, 0), so the rider
    // lands at x = 10 + 2 = 12.
    b.setEulerAngles({0, 90, 0});
    auto& rider = object("Rider");
    auto* match = rider.addComponent<engine::MatchPose>();
    match->anchors = {{engine::Ref<engine::SceneObject>(a), {0, 0, 1}},
                      {engine::Ref<engine::SceneObject>(b), {0, 0, 2}}};
    frame();
    EXPECT_NEAR(rider.position().x, 12, 1e-4) << "B is the one in use; its forward is +x";
    EXPECT_NEAR(rider.eulerAngles().y, 90, 1e-3);
    a.setActive(true);
    a.setPosition({0, 0, 5});
    frame();
    EXPECT_NEAR(rider.position().z, 6, 1e-4) << "the first active anchor wins";
    a.setActive(false);
    b.setActive(false);
    rider.setPosition({1, 2, 3});
    frame();
    EXPECT_EQ(rider.position(), (engine::Vec3{1, 2, 3})) << "no anchor in use: left where it is";
}

}  // namespace
}  // namespace enginetest
