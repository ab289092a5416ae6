/*
 * Drives tagged bodies down a straight route and checks which checkpoint is shown, where the
 * guidance arrow points and what is logged. The fixture builds the route and the arrow; each test
 * then steps frames, since triggers and arrow do their work while frames run. The player's vehicle
 * moves the route on, other tags are only logged, and an empty route reports itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/arrow.h"
#include "level/check_point_trigger.h"
#include "level/check_points_handling.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "progress/game_fixture.h"

namespace bustest {
namespace {

using engine::Vec3;

// A route of three checkpoints 10 m apart along z, the guidance arrow above the start, and colliders
// that drive along the route.
class CheckpointRoute : public GameFixture {
  protected:
    // The checkpoints stand at z 10, 20 and 30. The route is given no list of them: they are just
    // children of its object, created in driving order.
    CheckpointRoute() {
        world().build([&] {
            auto& container = object("Route");
            route = container.addComponent<bus::CheckPointsHandling>();
            for (int i = 0; i < 3; ++i) {
                auto& cp = object("CP" + std::to_string(i), &container);
                cp.setPosition({0, 0, 10.0f * static_cast<float>(i + 1)});
                auto* box = cp.addComponent<engine::BoxCollider>();
                // The box is 1 deep along z and vehicles move 0.25 a frame, so none can jump over
                // it between two frames.
                box->size = {4, 4, 1};
                box->isTrigger = true;
                cp.addComponent<bus::CheckPointTrigger>();
                checkpoints.push_back(&cp);
            }
            auto& a = object("Arrow");
            a.setPosition({0, 5, 0});
            arrow = a.addComponent<bus::Arrow>();
        });
    }

    // A body with one collider of that tag, moved along z in quarter-metre steps, one a frame.
    engine::SceneObject& vehicle(const std::string& tag) {
        // The tag goes on the child that has the collider, not on the moving object with the rigid
        // body.
        auto& o = object(tag + "Vehicle");
        world().build([&] {
            o.addComponent<engine::RigidBody>()->kind = engine::RigidBodyKind::Kinematic;
            auto& body = object("Body", &o);
            body.setTag(tag);
            body.addComponent<engine::BoxCollider>();
        });
        return o;
    }
    void driveTo(engine::SceneObject& o, float z) {
        // Stops at the first position at or beyond z: from 15 to 35 takes 80 frames. A vehicle
        // already there runs no frame at all.
        while (o.position().z < z) {
            o.setPosition(o.position() + Vec3{0, 0, 0.25f});
            frame();
        }
    }
    std::vector<int> shown() const {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i) {
            if (checkpoints[static_cast<std::size_t>(i)]->activeSelf()) out.push_back(i);
        }
        return out;
    }
    bool arrowFaces(const engine::SceneObject& target) const {
        // The direction includes the height: from the arrow at (0, 5, 0) to the first checkpoint
        // it is (0, -5, 10), so the arrow has to tilt downwards.
        const Vec3 way = target.position() - arrow->object().position();
        return engine::Quat::angle(arrow->object().rotation(), engine::Quat::lookRotation(way)) < 0.5f;
    }

    bus::CheckPointsHandling* route = nullptr;
    bus::Arrow* arrow = nullptr;
    std::vector<engine::SceneObject*> checkpoints;
};

TEST_F(CheckpointRoute, DrivingThroughEachCheckpointRevealsTheNextAndTurnsTheArrow) {
    frame();
    EXPECT_THAT(shown(), ::testing::ElementsAre(0));
    EXPECT_EQ(arrow->Target.get(), checkpoints[0]);
    // The target is checked after the first frame, the arrow's rotation only after one more.
    frame();
    EXPECT_TRUE(arrowFaces(*checkpoints[0]));

    auto& bus = vehicle("Player");
    // 15 lies between the checkpoints at 10 and 20, so exactly one has been passed.
    driveTo(bus, 15);
    EXPECT_THAT(shown(), ::testing::ElementsAre(1));
    EXPECT_EQ(arrow->Target.get(), checkpoints[1]);
    EXPECT_TRUE(arrowFaces(*checkpoints[1]));
    EXPECT_TRUE(logLines.contains("Player tag"));

    driveTo(bus, 35);
    EXPECT_THAT(shown(), ::testing::IsEmpty()) << "the route is over";
    // The index is 1 while the first checkpoint is shown, one ahead of it, so 3 is the end of this
    // route.
    EXPECT_EQ(route->index, 3);
    EXPECT_EQ(arrow->Target.get(), checkpoints[2]) << "the arrow keeps the last checkpoint";
    EXPECT_TRUE(arrowFaces(*checkpoints[2]));
}

TEST_F(CheckpointRoute, OtherVehiclesOnlyGetTheirTagLogged) {
    frame();
    auto& car = vehicle("Traffic");
    // The same drive that moves the route on for the player, so only the tag makes the difference.
    driveTo(car, 15);
    EXPECT_TRUE(logLines.contains("Traffic tag"));
    EXPECT_THAT(shown(), ::testing::ElementsAre(0));
    EXPECT_EQ(arrow->Target.get(), checkpoints[0]);
    EXPECT_EQ(route->index, 1);
}

TEST_F(CheckpointRoute, AnEmptyRouteSaysSo) {
    auto& empty = spawn<bus::CheckPointsHandling>("Empty");
    frame();
    EXPECT_TRUE(logLines.contains("Empty: CheckPointsHandling: the route has no checkpoints"));
    // Calling the update by hand on an empty route must neither move the index nor read a
    // checkpoint.
    empty.UpdateCheckPoint();
    EXPECT_EQ(empty.index, 0);
}

}  // namespace
}  // namespace bustest
