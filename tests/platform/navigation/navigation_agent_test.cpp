/*
 * Drives a NavigationAgent through the physics world frame by frame and checks its route, speed,
 * turning, stopping and trigger contacts. The agent takes its path from points or from waypoint
 * objects and goes round it as a loop. Tests see an arrival as a change of currentWaypoint(): the
 * index it had before is the waypoint just reached. The `reached` list collects these indices, and
 * its order is compared with the path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_fixture.h"
#include "platform/navigation/navigation_agent.h"

namespace navigationtest {
namespace {

using engine::Quat;
using engine::Vec3;
using navigation::NavigationAgent;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Navigation : public physicstest::PhysicsFixture {
  protected:
    // Gives the tests known limits to calculate with: at acceleration 4 the agent needs 1.5 s and
    // 4.5 units to get from rest to speed 6. Tests that need other limits change them on the
    // returned agent.
    NavigationAgent& agent(engine::SceneObject& o, std::vector<Vec3> path) {
        return add<NavigationAgent>(o, [&](NavigationAgent& a) {
            a.points = std::move(path);
            a.speed = 6;
            a.angularSpeed = 90;
            a.acceleration = 4;
            a.arriveRadius = 1;
        });
    }

    // Steps until the agent has set off for `index` `times` over, noting the waypoints it reached.
    bool driveUntilHeadingFor(NavigationAgent& a, std::size_t index, int times, double limitSeconds) {
        std::size_t heading = a.currentWaypoint();
        int seen = 0;
        // Counts 60 frames to the second, so an agent that never arrives ends the loop with false
        // instead of hanging the test.
        for (int i = 0; i < limitSeconds * 60; ++i) {
            frame();
            if (a.currentWaypoint() == heading) continue;
            reached.push_back(heading);
            heading = a.currentWaypoint();
            // Counts departures for `index`, not arrivals at it. On a loop of four, index 1 twice
            // over means 0 to 1, on through 2, 3 and 0, then 0 to 1 again, which leaves 0, 1, 2,
            // 3, 0 in `reached`.
            if (heading == index && ++seen == times) return true;
        }
        return false;
    }

    std::vector<std::size_t> reached;
};

// `asObjects` hands the same path over as marker objects instead of points, and `hairpin` picks
// which speed the agent must show at its slowest.
struct LoopCase {
    const char* name;
    std::vector<Vec3> path;
    bool asObjects;
    bool hairpin;
};

class DrivingALoop : public Navigation, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(DrivingALoop, VisitsEveryWaypointInTurnAndComesRound) {
    const LoopCase& c = GetParam();
    auto& car = object("Car");
    NavigationAgent& a = agent(car, c.path);
    if (c.asObjects) {
        a.waypoints.clear();
        for (std::size_t i = 0; i < a.points.size(); ++i) {
            auto& marker = object("Waypoint" + std::to_string(i));
            marker.setPosition(a.points[i]);
            a.waypoints.emplace_back(marker);
        }
        // With the points gone, the agent has nothing but the marker objects to steer by.
        a.points.clear();
    }
    const float step = engine.time().fixedDeltaTime();
    float slowest = a.speed;
    Quat lastTurn = car.rotation();
    int frameCount = 0;
    std::size_t heading = a.currentWaypoint();
    int laps = 0;
    // Two laps show that the index wraps to 0 and carries on; the frame limit ends the run if the
    // agent gets stuck, and the comparison with `expected` then fails.
    while (laps < 2 && frameCount < 120 * 60) {
        frame();
        ++frameCount;
        ASSERT_LE(a.currentSpeed(), a.speed + 1e-4f);
        ASSERT_LE(Quat::angle(lastTurn, car.rotation()), a.angularSpeed * step + 0.01f)
            << "turns at a limited rate";
        lastTurn = car.rotation();
        // Leaves out the first 120 frames, since the agent starts from rest and the climb to full
        // speed, about 90 frames, would pass for slowing down.
        if (frameCount > 120) slowest = std::min(slowest, a.currentSpeed());
        if (a.currentWaypoint() != heading) {
            Vec3 at = c.path[heading];
            // Takes the waypoint's own height for both points, so the distance is measured on the
            // ground plane and the hill case is held to the same radius. The extra 0.2 allows for
            // the movement within a frame, about 0.1 at speed 6.
            EXPECT_LT(Vec3::distance({car.position().x, at.y, car.position().z}, at), a.arriveRadius + 0.2f);
            reached.push_back(heading);
            heading = a.currentWaypoint();
            // Heading for 0 again means the last waypoint was just reached, which completes a lap.
            if (heading == 0) ++laps;
        }
    }
    std::vector<std::size_t> expected;
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < c.path.size(); ++i)
            expected.push_back(i);
    }
    EXPECT_THAT(reached, ElementsAreArray(expected));
    // At speed 6 the hairpin must bring the agent below 3, while on the other paths it must stay
    // above 1.2.
    if (c.hairpin) {
        EXPECT_LT(slowest, a.speed * 0.5f) << "slows for the hairpin";
    } else {
        EXPECT_GT(slowest, a.speed * 0.2f) << "keeps going round gentle corners";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DrivingALoop,
    ::testing::Values(
        LoopCase{"SquareOfPoints", {{0, 0, 20}, {20, 0, 20}, {20, 0, 0}, {0, 0, 0}}, false, false},
        LoopCase{"SquareOfWaypointObjects", {{0, 0, 20}, {20, 0, 20}, {20, 0, 0}, {0, 0, 0}}, true, false},
        LoopCase{"Hairpin", {{0, 0, 25}, {2, 0, 0}}, false, true},
        LoopCase{"UpAHill", {{0, 3, 25}, {15, 0, 25}, {15, 0, 0}}, false, false}),
    physicstest::kCaseName);

TEST_F(Navigation, ReachesAWaypointInsideItsTurningCircle) {
    // Abeam and closer than a full-speed turn could reach: it has to slow down or circle for ever.
    auto& car = object("Car");
    // At speed 10 and 45 degrees a second the turning circle has a radius of about 12.7, and the
    // first waypoint lies only 3 to the side. The second is there so that reaching the first shows
    // as a change of heading.
    NavigationAgent& a = agent(car, {{3, 0, 0}, {3, 0, 30}});
    a.speed = 10;
    a.acceleration = 20;
    a.angularSpeed = 45;
    a.arriveRadius = 0.3f;
    EXPECT_TRUE(driveUntilHeadingFor(a, 1, 1, 10));
}

TEST_F(Navigation, AStoppedAgentHoldsAndAResumedOneCarriesOnRoundItsLoop) {
    auto& car = object("Car");
    NavigationAgent& a = agent(car, {{0, 0, 30}, {30, 0, 30}, {30, 0, 0}, {0, 0, 0}});
    // Twice the 1.5 s needed to reach full speed, and about 13.5 units along, still well short of
    // the first waypoint at 30.
    seconds(3);
    ASSERT_NEAR(a.currentSpeed(), a.speed, 1e-3) << "cruising";
    // Stops and resumes by method name, as opposed to the direct calls in the next test.
    ASSERT_TRUE(a.invoke("Stop"));
    EXPECT_TRUE(a.isStopped);
    // Braking has to be harder than the acceleration of 4, which would take 1.5 s to shed a speed
    // of 6.
    seconds(1);
    EXPECT_EQ(a.currentSpeed(), 0) << "at rest within a second";
    Vec3 stoppedAt = car.position();
    // The waypoint it was heading for must survive the stop; otherwise the loop would not carry on
    // where it left off.
    std::size_t headingFor = a.currentWaypoint();
    seconds(3);
    EXPECT_EQ(car.position(), stoppedAt);
    EXPECT_EQ(a.currentWaypoint(), headingFor);

    ASSERT_TRUE(a.invoke("Resume"));
    seconds(0.5);
    EXPECT_GT(Vec3::distance(car.position(), stoppedAt), 0.2f);
    ASSERT_TRUE(driveUntilHeadingFor(a, 1, 2, 90)) << "round to the first waypoint again and on";
    EXPECT_THAT(reached, ElementsAre(0, 1, 2, 3, 0));
}

TEST_F(Navigation, StopAndResumeFromCode) {
    auto& car = object("Car");
    NavigationAgent& a = agent(car, {{0, 0, 30}, {30, 0, 30}});
    seconds(2);
    a.stop();
    // A repeated stop must neither set the agent moving again nor keep resume() from working.
    a.stop();  // Every relevant arrival asks again.
    seconds(1);
    Vec3 stoppedAt = car.position();
    seconds(1);
    EXPECT_EQ(car.position(), stoppedAt);
    a.resume();
    seconds(1);
    EXPECT_GT(a.currentSpeed(), 0);
    EXPECT_FALSE(a.isStopped);
}

TEST_F(Navigation, StandsStillAtTimeScaleZero) {
    auto& car = object("Car");
    agent(car, {{0, 0, 30}, {30, 0, 30}});
    seconds(1);
    Vec3 at = car.position();
    // The agent is already moving at this point, so it must hold its exact position without
    // coasting on.
    engine.time().setTimeScale(0);
    seconds(2);
    EXPECT_EQ(car.position(), at);
}

TEST_F(Navigation, ItsBodyIsKinematicAndSetsOffTriggersOnItsRoute) {
    box("Crossing", {0, 0, 15}, 4, true);
    auto& car = box("Car", {0, 0, 0}, 1.5f);
    car.setTag("Vehicle");
    auto& rb = body(car);  // Dynamic in the data: the agent takes charge of it.
    agent(car, {{0, 0, 30}, {30, 0, 30}});
    // Long enough to pass right through the crossing: the car is at z 15 after about 3.25 s and
    // reaches the turn at 30 later.
    seconds(8);
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_NEAR(car.position().y, 0, 1e-4) << "gravity does not pull it off its route";
    // The Bullet body has to travel with the scene object, or the triggers would be tested against
    // a place the car has left.
    EXPECT_NEAR(rb.body()->getWorldTransform().getOrigin().z(), car.position().z, 1e-3);
    // Each contact is noted twice, once from either object's side, and the crossing's note comes
    // first.
    EXPECT_THAT(physicstest::TriggerJournal::lines(), ElementsAre("Crossing enter Car", "Car enter Crossing",
                                                                  "Crossing exit Car", "Car exit Crossing"));
    EXPECT_EQ(physicstest::TriggerJournal::notes()[0].otherTag, "Vehicle");
}

// `markerGone` destroys the waypoint object before the agent gets its reference, and `spoil`
// alters the agent after it has been given that one waypoint, so a case breaks a single thing in
// an otherwise usable setup.
struct BadPathCase {
    const char* name;
    bool markerGone;
    void (*spoil)(NavigationAgent& a);
    const char* error;
};

class BadPath : public Navigation, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(BadPath, IsReportedAndTheAgentStandsStill) {
    const BadPathCase& c = GetParam();
    auto& marker = object("Marker");
    marker.setPosition({0, 0, 20});
    engine::Ref<engine::SceneObject> markerRef(marker);
    if (c.markerGone) {
        // The reference was taken while the marker was alive, and the frame lets the destruction
        // finish, so the agent is given a waypoint that refers to nothing.
        engine.world().destroy(marker);
        frame();
    }
    auto& car = object("Car");
    add<NavigationAgent>(car, [&](NavigationAgent& a) {
        a.waypoints = {markerRef};
        c.spoil(a);
    });
    seconds(2);
    EXPECT_TRUE(logLines.contains(std::string("Car: NavigationAgent: ") + c.error + "; it stands still"));
    EXPECT_EQ(car.position(), Vec3::zero());
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// BadPathCase.
INSTANTIATE_TEST_SUITE_P(
    Paths, BadPath,
    ::testing::Values(BadPathCase{"NoPath", false, [](NavigationAgent& a) { a.waypoints.clear(); },
                                  "it has no waypoints and no points"},
                      BadPathCase{"MissingWaypoint", true, [](NavigationAgent&) {}, "waypoint 0 is missing"},
                      BadPathCase{"NoTurning", false, [](NavigationAgent& a) { a.angularSpeed = 0; },
                                  "angularSpeed must be above zero"}),
    physicstest::kCaseName);

}  // namespace
}  // namespace navigationtest
