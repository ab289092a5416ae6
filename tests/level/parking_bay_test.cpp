/*
 * Checks what follows when a collider of the bus reaches a parking bay: about a second of game
 * time later the current task is carried out and the bay's marker disappears. The fixture adds the
 * bay to a bus stop and creates colliders far away from it. Tests move these in, let time pass,
 * and then read the log, the buttons, the panels and the reference to the marker.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/parking_handling.h"
#include "level/stop_fixture.h"
#include "level/tagged_box.h"

namespace bustest {
namespace {

using bus::GameManager;
using bus::TaskType;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A bay two levels below its marker, away from the stop, and colliders of the bus that can reach it.
class ParkingBay : public StopFixture {
  protected:
    static constexpr Vec3 kBay{0, 0, -30};
    static constexpr Vec3 kAway{0, 0, -60};

    ParkingBay() {
        world().build([&] {
            auto& m = object("Marker");
            auto& zone = object("Zone", &m);
            auto& bay = object("Bay", &zone);
            bay.setPosition(kBay);
            auto* box = bay.addComponent<engine::BoxCollider>();
            // The box reaches 1.5 to either side of its centre, so along z it covers -31.5 to
            // -28.5, well clear of kAway at -60.
            box->size = {3, 3, 3};
            box->isTrigger = true;
            bay.addComponent<bus::ParkingHandling>();
            marker = m;
        });
    }

    engine::SceneObject& busCollider(const std::string& name, const std::string& tag = "Untagged") {
        return taggedBox(world(), name, tag, kAway);
    }
    // A frame follows each move so that both the entry and the exit are noticed. Without the first
    // one the collider would be gone again before the bay saw it.
    void touchAndLeave(engine::SceneObject& collider) {
        collider.setPosition(kBay);
        frame();
        collider.setPosition(kAway);
        frame();
    }
    int executions() const { return linesStartingWith("Task Execute of PICKDROP Working"); }

    engine::Ref<engine::SceneObject> marker;
};

TEST_F(ParkingBay, TouchingTheBayAndLeavingAtOnceStillServesTheStopASecondLater) {
    twoStops();
    begin();
    touchAndLeave(busCollider("Parking"));
    EXPECT_TRUE(logLines.contains("Trigger Workin"));
    // 0.9 s and then 1.1 s enclose the one-second wait from both sides.
    seconds(0.9);
    EXPECT_EQ(executions(), 0);
    EXPECT_TRUE(marker);
    seconds(0.2);
    EXPECT_EQ(executions(), 1);
    EXPECT_TRUE(buttonShown(0)) << "the open-doors button is offered";
    EXPECT_TRUE(logLines.contains("ParkingFunc is Working!!!!!"));
    EXPECT_FALSE(marker) << "the marker and the bay under it are gone";
}

TEST_F(ParkingBay, APauseWithinTheSecondHoldsTheBayBack) {
    twoStops();
    begin();
    busCollider("Parking").setPosition(kBay);
    seconds(0.5);
    engine->time().setTimeScale(0);
    // The 20 s at scale 0 count for nothing: 0.5 s before the pause and 0.4 s after it make 0.9 s,
    // and the last 0.2 s complete the second.
    seconds(20);
    EXPECT_EQ(executions(), 0);
    EXPECT_TRUE(marker);
    engine->time().setTimeScale(1);
    seconds(0.4);
    EXPECT_EQ(executions(), 0);
    seconds(0.2);
    EXPECT_EQ(executions(), 1);
}

TEST_F(ParkingBay, OnlyTheColliderNamedParkingCounts) {
    twoStops();
    begin();
    touchAndLeave(busCollider("Body", "Player"));
    // Has the right tag and a name that begins with Parking, so neither a tag match nor a prefix
    // match is enough.
    touchAndLeave(busCollider("ParkingSensor", "Parking"));
    // Waits well past one second, so that a delayed reaction would show as well.
    seconds(2);
    EXPECT_FALSE(logLines.contains("Trigger Workin"));
    EXPECT_EQ(executions(), 0);
    EXPECT_TRUE(marker);
}

TEST_F(ParkingBay, BothPartsOfTheBusArrivingTogetherFireTheBayOnce) {
    twoStops();
    begin();
    auto& front = busCollider("Parking");
    auto& back = busCollider("Parking");
    front.setPosition(kBay);
    // One unit from the centre is still inside the box, and with no frame between the two moves
    // both colliders arrive in the same step.
    back.setPosition(kBay + Vec3{0, 0, 1});
    seconds(1.5);
    EXPECT_EQ(executions(), 1);
    EXPECT_FALSE(marker);
}

TEST_F(ParkingBay, ParkingForAFinishCompletesTheLevel) {
    addTask("Finish", TaskType::TaskComplete, true);
    begin();
    touchAndLeave(busCollider("Parking"));
    seconds(1.1);
    EXPECT_TRUE(logLines.contains("Level Complete"));
    EXPECT_THAT(openPanels(), ElementsAre(GameManager::kCompletePanel));
    EXPECT_FALSE(marker);
}

TEST_F(ParkingBay, ABayWithNoCurrentTaskOnlyGoesAway) {
    // No task was added before this, so there is none to carry out when the wait ends.
    begin();
    touchAndLeave(busCollider("Parking"));
    seconds(1.1);
    EXPECT_EQ(errorLines("Marker/Zone/Bay: ParkingHandling: there is no current task to carry out"), 1);
    EXPECT_EQ(executions(), 0);
    EXPECT_THAT(openPanels(), IsEmpty());
    EXPECT_FALSE(marker);
    EXPECT_TRUE(logLines.contains("ParkingFunc is Working!!!!!"));
}

}  // namespace
}  // namespace bustest
