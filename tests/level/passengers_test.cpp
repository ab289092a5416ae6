/*
 * Follows passengers at a bus stop: waiting figures walk to the doors and disappear into the bus,
 * while others step out as seats empty. The random draws are rigged before the step that uses
 * them, so the numbers at each door are known in advance. Time then advances in pieces that end
 * just before and just after an expected moment. The first tests run a whole stop through the stop
 * fixture, and the last ones build the seats alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "level/stop_fixture.h"
#include "platform/engine/core/quat.h"

namespace bustest {
namespace {

using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Draws of a stop: per door, 1 boards and 2 alights, and when boarding how many (1 or 2) come at once.
constexpr double kBoard = 1, kAlight = 2;

class Passengers : public StopFixture {
  protected:
    Passengers() { twoStops(); }

    // How far the figure's heading is from the way to `point`, across the ground, in degrees.
    static float headingError(const engine::SceneObject& figure, Vec3 point) {
        Vec3 way = point - figure.position();
        // Height is taken out so that a point above or below the figure does not count as a
        // turning error.
        way.y = 0;
        return engine::Quat::angle(figure.rotation(), engine::Quat::lookRotation(way));
    }
    // A figure counts as walking when its forward value is above zero. Pairs of group and figure
    // come out in ascending order, the order in which the tests list them.
    std::vector<std::pair<int, int>> walkingWaiters() const {
        std::vector<std::pair<int, int>> out;
        for (int g = 0; g < 2; ++g) {
            for (int k = 0; k < 4; ++k) {
                if (forward(*waiting(g, k)) > 0) out.emplace_back(g, k);
            }
        }
        return out;
    }
    int activeAlighting() const {
        int n = 0;
        for (int door = 0; door < 4; ++door) {
            for (int k = 0; k < alightingPerDoor; ++k)
                n += alighting(door, k)->activeSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Passengers, DoorButtonsAndDoorsFollowTheStopTimeline) {
    begin();
    // A boarding door uses two draws, its direction and its number of passengers, so four doors
    // take eight.
    openDoors({kBoard, 1, kBoard, 1, kBoard, 1, kBoard, 1});
    EXPECT_FALSE(buttonShown(0)) << "the open-doors button hides itself";
    EXPECT_FALSE(buttonShown(1));
    EXPECT_EQ(busDoors->getFloat("OpenClose"), 1);
    EXPECT_EQ(backDoors->getFloat("OpenClose"), 1);
    seconds(1);
    EXPECT_EQ(busDoors->openAmount(), 1);
    EXPECT_EQ(backDoors->openAmount(), 1);

    seconds(8.9);
    EXPECT_FALSE(buttonShown(1)) << "9.9 s after opening";
    seconds(0.2);
    EXPECT_TRUE(buttonShown(1)) << "10.1 s after opening";

    press(1);
    EXPECT_FALSE(buttonShown(1)) << "the close-doors button hides itself";
    EXPECT_EQ(busDoors->getFloat("OpenClose"), -1);
    EXPECT_EQ(backDoors->getFloat("OpenClose"), -1);
    EXPECT_TRUE(logLines.contains("Close Doors working"));
    // 1.4 s and 1.6 s enclose the moment at which the stop ends, about 1.5 s after the press. The
    // doors are already shut by then, so the chain moves on behind closed doors.
    seconds(1.4);
    EXPECT_FALSE(logLines.contains("Task Complete"));
    EXPECT_EQ(busDoors->openAmount(), 0);
    EXPECT_FALSE(second->object().activeSelf());
    seconds(0.2);
    EXPECT_TRUE(logLines.contains("Task Complete"));
    EXPECT_TRUE(second->object().activeSelf()) << "the stop is over and the chain moves on";
}

TEST_F(Passengers, TheStopRunsOnGameTime) {
    begin();
    openDoors({kBoard, 1, kBoard, 1, kBoard, 1, kBoard, 1});
    const Vec3 standing = waiting(0, 0)->position();
    engine->time().setTimeScale(0);
    seconds(30);
    EXPECT_FALSE(buttonShown(1));
    EXPECT_EQ(waiting(0, 0)->position(), standing) << "nobody walks while the game stands still";
    // At half speed 19.8 s count as 9.9 s and the next 0.4 s as 0.2 s. The button therefore
    // appears between 9.9 and 10.1 s of game time, as it does at full speed, and the 30 s standing
    // still add nothing.
    engine->time().setTimeScale(0.5f);
    seconds(19.8);
    EXPECT_FALSE(buttonShown(1)) << "9.9 s of game time";
    seconds(0.4);
    EXPECT_TRUE(buttonShown(1));
}

TEST_F(Passengers, EveryDoorLettingPassengersOut) {
    begin();
    // One draw per door is enough here, because a door that lets passengers out draws their number
    // later, after this call.
    openDoors({kAlight, kAlight, kAlight, kAlight});
    EXPECT_EQ(pick->total_pick_civilian, 0);
    EXPECT_THAT(walkingWaiters(), IsEmpty()) << "nobody walks to the bus";
    for (const char* door : {"Door0", "Door1", "Door2", "Door3"})
        EXPECT_TRUE(logLines.contains(door)) << door;

    engine->random().rig({1, 2, 1, 2});  // How many step out at doors 0 to 3.
    // Stops at 2.4 s, and the 0.15 s further on leads to 2.55 s, so the first step out lies
    // between the two.
    seconds(2.4);
    EXPECT_EQ(activeAlighting(), 0);
    seconds(0.15);
    for (int door = 0; door < 4; ++door) {
        EXPECT_TRUE(alighting(door, 0)->activeSelf()) << door;
        EXPECT_EQ(alighting(door, 0)->parent(), nullptr) << "out of the bus for good";
    }
    EXPECT_EQ(activeAlighting(), 4) << "the first of each door at 2.5 s";
    // Eight were seated, in seats 0 to 7. The first four to leave empty 0 to 3, and the two that
    // follow at 3 s empty 4 and 5.
    EXPECT_THAT(shownSeats(), ElementsAre(4, 5, 6, 7)) << "the longest seated leave first";
    seconds(0.5);
    EXPECT_TRUE(alighting(1, 1)->activeSelf());
    EXPECT_TRUE(alighting(3, 1)->activeSelf());
    EXPECT_EQ(activeAlighting(), 6) << "the second at 3 s";
    EXPECT_THAT(shownSeats(), ElementsAre(6, 7));
    EXPECT_EQ(pick->total_drop_civilian, 6);

    seconds(4);
    for (auto [door, k] : {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {3, 1}}) {
        SCOPED_TRACE(testing::Message() << "door " << door << ", figure " << k);
        const engine::SceneObject& figure = *alighting(door, k);
        EXPECT_TRUE(arrived(figure));
        EXPECT_EQ(forward(figure), 0) << "standing";
        // Each door owns two neighbouring points: figure 0 of door 1 goes to point 2, and figure 1
        // of door 3 to point 7.
        EXPECT_LT(Vec3::distance(figure.position(), dropPoint(2 * door + k)->position()), 0.6f)
            << "at its own point";
    }
    EXPECT_EQ(pick->total_drop_civilian, 0);
    EXPECT_EQ(errorLines("total_drop_civilian_if_0 0"), 1) << "once, when the last one arrives";
    EXPECT_EQ(errorLines("Trigger_Enter_total_drop_civilian0"), 1);
}

TEST_F(Passengers, EveryDoorBoarding) {
    begin();
    // Doors 0 to 3 board 1, 2, 2 and 1 passengers.
    openDoors({kBoard, 1, kBoard, 2, kBoard, 2, kBoard, 1});
    EXPECT_EQ(pick->total_pick_civilian, 6);
    // Group 0 serves doors 0 and 1, group 1 doors 2 and 3, and within a group figures 0 and 1
    // belong to the first door, 2 and 3 to the second. Door 0 boards one, so figure 1 of group 0
    // stays behind, and door 3 boards one, so figure 3 of group 1 does too.
    const std::vector<std::pair<int, int>> boarding{{0, 0}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(walkingWaiters(), boarding);
    std::vector<engine::Ref<engine::SceneObject>> figures;
    for (auto [g, k] : boarding) {
        // The integer division puts two figures at a door: group 1, figure 2 gives 2 + 1 = 3.
        const int door = 2 * g + k / 2;
        EXPECT_LT(headingError(*waiting(g, k), doorTargets[static_cast<std::size_t>(door)]->position()), 1)
            << "figure " << k << " of group " << g << " heads for door " << door;
        // Held as Refs because the figures are destroyed on boarding, and a Ref can still be
        // tested afterwards.
        figures.emplace_back(*waiting(g, k));
    }
    engine::Ref<engine::SceneObject> stayer = *waiting(1, 3);
    const Vec3 standing = stayer->position();

    seconds(4);
    for (const auto& figure : figures)
        EXPECT_FALSE(figure) << "boarded figures are gone";
    ASSERT_TRUE(stayer);
    EXPECT_EQ(stayer->position(), standing);
    EXPECT_EQ(pick->total_pick_civilian, 0);
    EXPECT_EQ(errorLines("Trigger_Exit"), 6);
    EXPECT_EQ(shownSeats().size(), 14u) << "eight aboard and six more";
    EXPECT_EQ(activeAlighting(), 0) << "no door lets anyone out";
}

TEST_F(Passengers, AFigureBoardsOnceEvenTouchingTwoDoorTargets) {
    begin();
    engine::SceneObject& twin = object("Door0Twin");
    twin.setTag("Pick");
    // The twin has the tag and the position of the first door target, so a figure placed there
    // touches both in the same step.
    twin.setPosition(doorTargets[0]->position());
    world().build([&] { twin.addComponent<engine::BoxCollider>()->isTrigger = true; });
    engine::Ref<engine::SceneObject> figure = *waiting(0, 0);
    figure->setPosition(doorTargets[0]->position());
    frames(2);
    EXPECT_FALSE(figure);
    EXPECT_EQ(shownSeats().size(), 9u);
    // The counter began at 0 and was lowered once. Counting the second target as well would have
    // given -2.
    EXPECT_EQ(pick->total_pick_civilian, -1) << "nothing was drawn at this stop";
    EXPECT_EQ(errorLines("Trigger_Exit"), 1);
}

TEST_F(Passengers, AnArrivedFigureStandsAndStopsTurning) {
    begin();
    openDoors({kAlight, kAlight, kAlight, kAlight});
    engine->random().rig({1, 1, 1, 1});
    // Just past 2.5 s, when the first figures have stepped out.
    seconds(2.55);
    engine::SceneObject& figure = *alighting(0, 0);
    const Vec3 point = dropPoint(0)->position();
    seconds(0.3);
    EXPECT_GT(forward(figure), 0);
    EXPECT_LT(headingError(figure, point), 1) << "it faces its point while it walks";

    seconds(3);
    ASSERT_TRUE(arrived(figure));
    // Checked before the figure is turned by hand, so that no routine is left that could turn it
    // back.
    EXPECT_EQ(engine->routines().runningCount(), 0u) << "every facing routine has ended";
    const Vec3 standing = figure.position();
    // Half a turn is the largest error there can be, so the slightest remaining correction would
    // show in the angle below.
    const engine::Quat away = engine::Quat::angleAxis(180, Vec3::up()) * figure.rotation();
    figure.setRotation(away);
    seconds(1);
    EXPECT_EQ(figure.position(), standing);
    EXPECT_LT(engine::Quat::angle(figure.rotation(), away), 0.01f) << "nothing turns it any more";
}

// Gives each door a single figure to let out, so that a draw of two asks for more than there are.
class ShortDropGroups : public StopFixture {
  protected:
    ShortDropGroups() : StopFixture(/*alightingPerDoor=*/1) { twoStops(); }
};

TEST_F(ShortDropGroups, AStepWithNoFigureLeftOnlyReportsIt) {
    begin();
    openDoors({kAlight, kAlight, kAlight, kAlight});
    engine->random().rig({2, 1, 1, 1});  // Door 0 has one figure for two.
    seconds(3.1);
    EXPECT_EQ(linesStartingWith("Levels/Level0/Stop1: Task: no passenger figure is left"), 1);
    EXPECT_THAT(shownSeats(), ElementsAre(4, 5, 6, 7)) << "one seat emptied per figure that stepped out";
    // Five passengers were drawn but four figures existed. The step without a figure leaves the
    // seats alone, so the index advances by 4, not 5.
    EXPECT_EQ(pick->drop_index, 4);
    seconds(3);
    EXPECT_TRUE(arrived(*alighting(0, 0)));
    EXPECT_LT(Vec3::distance(alighting(0, 0)->position(), dropPoint(0)->position()), 0.6f);
}

// The seat ring on its own: which seated figures show and hide.
class Seats : public GameFixture {
  protected:
    // Seats start hidden, so the ones shown later were switched on by the component. The draws are
    // rigged before the frame in which it starts and are used in order: how many are aboard, then
    // the first seat.
    bus::PickFunctionality& bus(int seatCount, std::initializer_list<double> startDraws) {
        bus::PickFunctionality* p = nullptr;
        world().build([&] {
            p = object("Passengers").addComponent<bus::PickFunctionality>();
            for (int i = 0; i < seatCount; ++i) {
                auto& seat = object("Seat" + std::to_string(i));
                seat.setActive(false);
                p->passener.emplace_back(seat);
            }
        });
        engine->random().rig(startDraws);
        frame();
        return *p;
    }
    static std::vector<int> shown(const bus::PickFunctionality& p) {
        std::vector<int> out;
        for (std::size_t i = 0; i < p.passener.size(); ++i) {
            if (p.passener[i]->activeSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
};

TEST_F(Seats, TheRingStartsAtARandomSeatAndEmptiesOldestFirst) {
    struct Case {
        int seats;
        int aboard, start;
        std::vector<int> shownAtStart;
        int pickIndex;
        std::vector<int> afterTwoLeaveAndOneBoards;
    };
    // In the third case, 9 aboard from seat 7 of 12 fill 7 to 11, wrap round to 0 to 3, and leave
    // 4 as the next seat. Seats 7 and 8 then empty and 4 fills. In the last case 7 lies beyond
    // five seats and counts as seat 0. Eight boardings go round once and stop at 3. Seats 0 and 1
    // then empty, and the next boarding falls on seat 3, which is already shown.
    const Case cases[] = {
        {20, 8, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 8, {2, 3, 4, 5, 6, 7, 8}},
        {20, 9, 5, {5, 6, 7, 8, 9, 10, 11, 12, 13}, 14, {7, 8, 9, 10, 11, 12, 13, 14}},
        {12, 9, 7, {0, 1, 2, 3, 7, 8, 9, 10, 11}, 4, {0, 1, 2, 3, 4, 9, 10, 11}},
        {5, 8, 7, {0, 1, 2, 3, 4}, 3, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seats << " seats, " << c.aboard << " aboard from " << c.start);
        bus::PickFunctionality& p =
            bus(c.seats, {static_cast<double>(c.aboard), static_cast<double>(c.start)});
        EXPECT_TRUE(p.fisrt_time);
        EXPECT_EQ(shown(p), c.shownAtStart);
        EXPECT_EQ(p.pick_index, c.pickIndex);
        p.BusPassengerDrop(2);
        p.BusPassengerActive(1);
        EXPECT_EQ(shown(p), c.afterTwoLeaveAndOneBoards);
        // Removes this round's seats before the next round builds a bus of another size.
        world().unloadScene();
    }
}

TEST_F(Seats, ABusWithoutSeatedFiguresSaysSo) {
    bus::PickFunctionality& p = bus(0, {8, 0});
    p.BusPassengerDrop(1);
    int errors = 0;
    for (const auto& line : logLines.lines())
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    // One error comes from the start, where eight were to be seated, and one from the drop.
    EXPECT_EQ(errors, 2) << "one line per call, not per figure";
}

}  // namespace
}  // namespace bustest
