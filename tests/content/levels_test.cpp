#include <cmath>
#include <string>

#include "app/autoplay/driving_autopilot.h"
#include "content/content_fixture.h"
#include "level/time_system.h"
#include "platform/vehicle_physics/vehicle_controller.h"

namespace contenttest {
namespace {

float distance(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Each career level brings out its own root and stands the bus, at rest, on its start marker.
class EveryLevel : public ContentFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, StandsTheBusOnItsStart) {
    const int level = GetParam();
    enterLevel(level);
    seconds(3);
    const std::string root = "Level " + std::to_string(level + 1);
    const engine::SceneObject* start = world().find(root + "/Stop 1/Positions/Start");
    ASSERT_NE(start, nullptr) << root << " is not out, or its first stop has no start marker";
    const engine::SceneObject* bus = world().find("Bus 0");
    ASSERT_NE(bus, nullptr);
    EXPECT_LT(distance(bus->position(), start->position()), 0.5f);
    const engine::SceneObject* front = bus->children().at(0).get();
    EXPECT_GT(front->up().y, 0.99f) << "the bus is not standing on its wheels";
    EXPECT_LT(std::fabs(front->getComponent<vehicle_physics::VehicleController>()->forwardSpeed()), 0.2f);
}

// Driven by the host's autopilot, which keeps to the gates and slows for turns and bays as a careful
// player would, every level ends inside the time it allows.
TEST_P(EveryLevel, IsDrivenToItsEndWithinItsTime) {
    const int level = GetParam();
    enterLevel(level);
    seconds(1);
    const float allowed =
        world().find("GameSystems")->getComponent<bus::TimeSystem>()->required_time.at(level);
    app::DrivingAutopilot pilot(host.engine());
    double driven = 0;
    auto ended = [&] {
        return world().find("Canvas/Dialogues/Complete") || world().find("Canvas/Dialogues/LastLevel");
    };
    while (!ended() && driven < allowed) {
        pilot.step(driven);
        host.frame();
        driven += 1.0 / 60;
        press("Canvas/TaskButtons/OpenDoors");
        press("Canvas/TaskButtons/CloseDoors");
    }
    EXPECT_TRUE(ended()) << "level " << level + 1 << " not finished in its " << allowed << " s";
}

INSTANTIATE_TEST_SUITE_P(Career, EveryLevel, ::testing::Range(0, 10));

}  // namespace
}  // namespace contenttest
