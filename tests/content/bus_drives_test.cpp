#include <algorithm>

#include "content/content_fixture.h"
#include "frontend/selection_store_handler.h"
#include "level/time_system.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/ui/button.h"
#include "platform/vehicle_physics/vehicle_controller.h"
#include "vehicle/single_control.h"

namespace contenttest {
namespace {

// The first stop of the first level lies straight ahead of the start, so holding the accelerator alone
// takes the bus into its bay, where the stop freezes the bus and offers the doors.
class FirstStop : public ContentFixture {
  protected:
    // The fastest the bus went on the way.
    float driveIntoTheFirstBay() {
        enterLevel(0);
        seconds(3);
        const engine::SceneObject* bus = world().find("Bus 0");
        if (!bus) return 0;
        auto* controller = bus->children().at(0)->getComponent<vehicle_physics::VehicleController>();
        world().find("SingleControlUI")->getComponent<bus::SingleControl>()->HandBrake(false);
        engine::SceneObject* accelerator = world().find("Canvas/VehicleControls/SingleControlUI/Accelerator");
        if (!accelerator) return 0;
        accelerator->getComponent<engine::Button>()->hold();
        float fastest = 0;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            host.frame();
            fastest = std::max(fastest, controller->forwardSpeed());
        }
        return fastest;
    }
};

TEST_F(FirstStop, OnThePedalTheBusDrivesIntoTheFirstBay) {
    EXPECT_GT(driveIntoTheFirstBay(), 4.0f);
    EXPECT_NE(world().find("Canvas/TaskButtons/OpenDoors"), nullptr) << "the stop did not begin";
}

TEST_F(FirstStop, OnceTheDoorsHaveOpenedAndClosedTheNextStopIsSet) {
    driveIntoTheFirstBay();
    ASSERT_TRUE(press("Canvas/TaskButtons/OpenDoors"));
    seconds(14);
    ASSERT_TRUE(press("Canvas/TaskButtons/CloseDoors")) << "the close-doors button was not offered";
    seconds(3);
    EXPECT_NE(world().find("Level 1/Stop 2"), nullptr);
}

// Both stops of the first level lie on one straight road, so the pedal and the door buttons alone
// play it through, well within its time.
TEST_F(FirstStop, TheFirstLevelIsPlayedThroughOnThePedalAndTheDoors) {
    enterLevel(0);
    seconds(3);
    world().find("SingleControlUI")->getComponent<bus::SingleControl>()->HandBrake(false);
    auto* pedal =
        world().find("Canvas/VehicleControls/SingleControlUI/Accelerator")->getComponent<engine::Button>();
    for (int stop = 1; stop <= 2; ++stop) {
        pedal->hold();
        for (int frame = 0; frame < 60 * 60 && !world().find("Canvas/TaskButtons/OpenDoors"); ++frame)
            host.frame();
        pedal->release();
        ASSERT_TRUE(press("Canvas/TaskButtons/OpenDoors")) << "stop " << stop << " was not reached";
        seconds(12);
        ASSERT_TRUE(press("Canvas/TaskButtons/CloseDoors")) << "stop " << stop;
        seconds(3);
    }
    EXPECT_NE(world().find("Canvas/Dialogues/Complete"), nullptr);
    EXPECT_EQ(world().find("GameSystems")->getComponent<bus::TimeSystem>()->medals, 3);
}

// Free drive has no level root: the bus comes out at a spawn point, and the gear scheme's latched
// accelerator drives it.
class FreeDrive : public ContentFixture {
  protected:
    ~FreeDrive() override { bus::SelectionStoreHandler::currentSelectedbus = 0; }
};

TEST_F(FreeDrive, ABoughtBusDrivesOnTheGearScheme) {
    bus::SelectionStoreHandler::currentSelectedbus = 2;
    host.engine().preferences().setInt("DrivingMode", 1);
    world().build(
        [&] { world().createObject("DataStorage").addComponent<bus::DataStorage>()->current_mode = 1; });
    std::string error;
    ASSERT_TRUE(host.scenes().loadSceneNow(7, &error)) << error;
    seconds(3);
    const engine::SceneObject* bus = world().find("Bus 2");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(world().find("Level 1"), nullptr);
    ASSERT_TRUE(press("Canvas/VehicleControls/DualControlUI/Race"));
    seconds(4);
    EXPECT_GT(bus->children().at(0)->getComponent<vehicle_physics::VehicleController>()->forwardSpeed(),
              4.0f);
}

}  // namespace
}  // namespace contenttest
