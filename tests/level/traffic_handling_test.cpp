/*
 * Drives a vehicle whose trigger volume counts the tagged boxes inside it, and checks that its
 * agent stops while the count is above zero. Tests move solid boxes into and out of the volume by
 * hand and step two frames after each move before they look at count and isStopped. The volume is
 * a child of the car and travels with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/tagged_box.h"
#include "level/traffic_handling.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/navigation/navigation_agent.h"
#include "progress/game_fixture.h"

namespace bustest {
namespace {

using engine::Vec3;

// A traffic vehicle driving a long loop with its yield volume 3 m ahead, and others that can be put
// into that volume and taken out again.
class Traffic : public GameFixture {
  protected:
    Traffic() {
        world().build([&] {
            auto& car = object("Car");
            agent = car.addComponent<navigation::NavigationAgent>();
            // The corners lie between 0 and 200 on x and z, so the loop never comes near kAway,
            // where the boxes wait.
            agent->points = {{0, 0, 200}, {200, 0, 200}, {200, 0, 0}, {0, 0, 0}};
            agent->speed = 2;
            auto& sensor = object("Sensor", &car);
            sensor.setLocalPosition({0, 0, 3});
            auto* box = sensor.addComponent<engine::BoxCollider>();
            box->size = {2, 2, 2};
            box->isTrigger = true;
            // The component sits on the sensor but steers the agent of the parent object, which it
            // has found by the end of the frame below.
            yield = sensor.addComponent<bus::TrafficHandling>();
        });
        frame();
    }

    engine::SceneObject& other(const std::string& name, const std::string& tag) {
        return taggedBox(world(), name, tag, kAway);
    }
    void putInside(engine::SceneObject& o) {
        // The position is read on each call because the car may have driven on since the last one.
        o.setPosition(yield->object().position());
        frames(2);
    }
    void takeOut(engine::SceneObject& o) {
        o.setPosition(kAway);
        frames(2);
    }
    bool stopped() const { return agent->isStopped; }

    static constexpr Vec3 kAway{-50, 0, -50};
    navigation::NavigationAgent* agent = nullptr;
    bus::TrafficHandling* yield = nullptr;
};

TEST_F(Traffic, WaitsUntilTheLastVehicleInTheWayHasLeft) {
    EXPECT_EQ(yield->agent.get(), agent);
    auto& a = other("A", "Traffic");
    auto& b = other("B", "Traffic");
    putInside(a);
    EXPECT_TRUE(stopped());
    putInside(b);
    EXPECT_EQ(yield->count, 2);
    // The count goes from 2 to 1, which must not release the car; only the step to 0 does.
    takeOut(a);
    EXPECT_TRUE(stopped()) << "one is still in the way";
    takeOut(b);
    EXPECT_FALSE(stopped());
    EXPECT_EQ(yield->count, 0);
    const Vec3 before = agent->object().position();
    // At speed 2 a second of driving covers about 2 m, well over the 0.5 asked for.
    frames(60);
    EXPECT_GT(Vec3::distance(agent->object().position(), before), 0.5f) << "it drives on";
}

TEST_F(Traffic, YieldsToTrafficAndToTheBusOnly) {
    struct Case {
        const char* tag;
        bool yields;
    };
    // All cases share one car, so each takes its box out again and confirms a count of 0 before
    // the next begins. The last two tags neither stop the car nor change the count.
    for (const Case c : {Case{"Traffic", true}, Case{"Player", true}, Case{"PlayerBody", true},
                         Case{"Pick", false}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        auto& o = other(std::string("Other") + c.tag, c.tag);
        putInside(o);
        EXPECT_EQ(stopped(), c.yields);
        EXPECT_EQ(yield->count, c.yields ? 1 : 0);
        takeOut(o);
        EXPECT_FALSE(stopped());
        EXPECT_EQ(yield->count, 0);
    }
}

TEST_F(Traffic, AVehicleRemovedInsideLeavesItWaiting) {
    auto& a = other("A", "Traffic");
    putInside(a);
    // Unlike takeOut, destroying the box does not lower the count, so it stays at 1 and the car
    // keeps waiting.
    world().destroy(a);
    frames(30);
    EXPECT_TRUE(stopped());
    EXPECT_EQ(yield->count, 1);
}

TEST_F(Traffic, AVolumeWithoutAnAgentStillCounts) {
    bus::TrafficHandling* loose = nullptr;
    world().build([&] {
        // This object has no parent vehicle, so there is no agent to stop. The component reports
        // that once it starts and still counts what enters.
        auto& o = object("Loose");
        o.setPosition({30, 0, -30});
        auto* box = o.addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        loose = o.addComponent<bus::TrafficHandling>();
    });
    frame();
    EXPECT_TRUE(logLines.contains("Loose: TrafficHandling: its parent has no NavigationAgent"));
    auto& a = other("A", "Traffic");
    a.setPosition({30, 0, -30});
    frames(2);
    EXPECT_EQ(loose->count, 1);
}

}  // namespace
}  // namespace bustest
