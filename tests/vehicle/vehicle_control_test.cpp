/*
 * Opens a built level, runs its first frame and checks where the chosen bus stands, which control
 * scheme is on and what has been published to the rest of the level. Order matters: whatever a
 * test wants to influence, such as the stored mode, the rigged draw or the task, has to be in
 * place before frame(). Tests with several cases unload the scene after each one, so that the next
 * case opens a fresh level.
 */
#include <gtest/gtest.h>

#include <optional>

#include "level/task.h"
#include "vehicle/vehicle_fixture.h"

namespace bustest {
namespace {

using bus::DrivingControl;

class VehicleActivation : public VehicleFixture {
  protected:
    // A finish task whose pose marker stands at `at`, turned by `euler`.
    bus::Task& firstTask(Vec3 at, Vec3 euler) {
        // Call this between openBusLevel() and the first frame(), since that frame places the bus.
        // The marker sits two levels below the task, as Finish / Positions / Start.
        bus::Task* task = nullptr;
        world().build([&] {
            auto& o = object("Finish", levelRoots[0].get());
            task = o.addComponent<bus::Task>();
            task->current_task_type = bus::TaskType::TaskComplete;
            auto& marker = object("Start", &object("Positions", &o));
            marker.setPosition(at);
            marker.setEulerAngles(euler);
        });
        return *task;
    }

    static void expectNear(Vec3 actual, Vec3 expected) {
        EXPECT_LT(Vec3::distance(actual, expected), 1e-4f)
            << actual.x << ", " << actual.y << ", " << actual.z << " for " << expected.x << ", " << expected.y
            << ", " << expected.z;
    }
};

TEST_F(VehicleActivation, TheStoredDrivingModeChoosesTheScheme) {
    struct Case {
        std::optional<DrivingControl> stored;
        DrivingControl used;
    };
    for (const Case c : {Case{std::nullopt, DrivingControl::SingleControl},
                         Case{DrivingControl::SingleControl, DrivingControl::SingleControl},
                         Case{DrivingControl::DualControl, DrivingControl::DualControl}}) {
        SCOPED_TRACE(c.stored ? static_cast<int>(*c.stored) : -1);
        // The key is removed on every pass so that no earlier value carries over; the first case
        // needs it absent to show that single control is the default, and it is traced as -1.
        prefs().deleteKey("DrivingMode");
        if (c.stored) storeDrivingMode(*c.stored);
        openBusLevel();
        frame();
        const bool isDual = c.used == DrivingControl::DualControl;
        EXPECT_EQ(vehicleControl->driving_control, c.used);
        EXPECT_EQ(dual->enabled(), isDual);
        EXPECT_EQ(single->enabled(), !isDual);
        EXPECT_EQ(manager->dual_control_UI->activeSelf(), isDual);
        EXPECT_EQ(manager->single_control_UI->activeSelf(), !isDual);
        EXPECT_TRUE(vehicleControl->enabled());
        world().unloadScene();
    }
}

TEST_F(VehicleActivation, TheChosenBusAloneIsActivatedAndPublished) {
    for (int bus : {0, 1}) {
        SCOPED_TRACE(bus);
        openBusLevel(0, 0, bus);
        frame();
        EXPECT_EQ(vehicleControl->currentplayer, bus);
        EXPECT_TRUE(root(bus).activeSelf());
        // 1 - bus names the other bus, 1 for 0 and 0 for 1, which works only while the fixture
        // builds exactly two.
        EXPECT_FALSE(root(1 - bus).activeSelf());
        EXPECT_EQ(info->player.get(), &front(bus));
        EXPECT_EQ(info->bus_back_part.get(), &back(bus));
        EXPECT_EQ(info->vehicle_controller.get(), &frontVc(bus));
        EXPECT_EQ(storage->current_vehicle, bus);
        EXPECT_EQ(follow->target.get(), &front(bus)) << "the camera follows the bus in use";
        EXPECT_EQ(follow->distance, cameraControl->camera_view_info[static_cast<std::size_t>(bus)].distance);
        EXPECT_EQ(bus::VehicleControl::instance.get(), vehicleControl);
        world().unloadScene();
    }
}

TEST_F(VehicleActivation, FreeDriveStartsAtOneOfTheFirstTwoMarkers) {
    // A draw past the range is clamped into it, as the engine rigs it: marker 2 is never used.
    struct Case {
        double draw;
        int marker;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.draw);
        openBusLevel(3, /*mode=*/1);
        // Rigged after the level opens and before the frame, so that the placement takes this
        // value. A draw of 7 ends at marker 1, which stands at x = 200 turned by 60 degrees.
        engine->random().rig(c.draw);
        frame();
        const auto& marker = *spawns[static_cast<std::size_t>(c.marker)];
        expectNear(root(0).position(), marker.position());
        EXPECT_LT(Quat::angle(root(0).rotation(), marker.rotation()), 0.01f);
        EXPECT_EQ(engine->random().riggedLeft(), 0u) << "one draw";
        world().unloadScene();
    }
}

TEST_F(VehicleActivation, CareerStartsAtTheFirstTasksMarker) {
    openBusLevel(0);
    // The marker stands far from the bus's scene position and is turned from its heading, so the
    // checks fail if the bus is not moved.
    firstTask({30, 0.05f, 80}, {0, 135, 0});
    frame();
    expectNear(root(0).position(), {30, 0.05f, 80});
    EXPECT_NEAR(root(0).eulerAngles().y, 135, 0.01);
    EXPECT_TRUE(root(0).activeSelf());
}

TEST_F(VehicleActivation, CareerWithoutATaskKeepsTheScenePoseAndStillDrives) {
    openBusLevel(0);
    frame();
    // This is where buildBus() puts bus 0.
    expectNear(root(0).position(), {0, 0.05f, 0});
    EXPECT_TRUE(root(0).activeSelf());
    EXPECT_TRUE(single->enabled());
    EXPECT_TRUE(frontVc(0).enabled());
    EXPECT_TRUE(manager->single_control_UI->activeSelf());
}

TEST_F(VehicleActivation, AMissingBusIsAnErrorNotACrash) {
    // The fixture builds buses 0 and 1 only, so index 5 is past the end of players.
    openBusLevel(0, 0, /*bus=*/5);
    frame();
    EXPECT_TRUE(logLines.contains("VehicleControl.players has no entry 5"));
    EXPECT_FALSE(single->enabled());
    EXPECT_FALSE(info->player);
}

}  // namespace
}  // namespace bustest
