#include <algorithm>

#include "content_fixture.h"
#include "platform/vehicle_physics/vehicle_controller.h"
#include "vehicle/single_control.h"

namespace contenttest {
namespace {

// The first stop of the first level lies straight ahead of the start, so the pedal alone takes the bus
// into its bay, where the stop freezes the bus and offers the doors.
TEST_F(ContentFixture, OnThePedalTheBusDrivesIntoTheFirstBay) {
    enterLevel(0);
    seconds(3);
    const engine::SceneObject* bus = world().find("Bus 0");
    ASSERT_NE(bus, nullptr) << "the level did not bring out bus 0";
    auto* controller = bus->children().at(0)->getComponent<vehicle_physics::VehicleController>();
    ASSERT_NE(controller, nullptr);

    auto* pedals = world().find("SingleControlUI")->getComponent<bus::SingleControl>();
    pedals->HandBrake(false);
    pedals->VelocityInput(1);
    float fastest = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        host.frame();
        fastest = std::max(fastest, controller->forwardSpeed());
    }
    EXPECT_GT(fastest, 4.0f);
    EXPECT_NE(world().find("Canvas/TaskButtons/OpenDoors"), nullptr) << "the stop did not begin";
}

}  // namespace
}  // namespace contenttest
