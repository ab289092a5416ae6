/*
 * Counts the objects, delayed calls and routines alive in a real engine and checks that waiting
 * work is split by whether its object outlives the scene. No frame is run, so everything started
 * is still waiting when the counts are taken.
 */
#include "app/autoplay/live_counts.h"

#include <gtest/gtest.h>

#include "app/host/headless_host.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/world.h"

namespace {

// Keeps a delayed call and a routine waiting.
class Busy : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Busy>& t) { t.name("SoakBusy").op("Later", &Busy::Later); }
    void Later() {}
    engine::Routine sleep() { co_await engine::wait(10); }
    // Adds exactly one delayed call and one routine, so each count below equals the number of busy
    // objects.
    void keepBusy() {
        callLater("Later", 5);
        startRoutine(sleep());
    }
};

TEST(LiveCounts, TellsTheScenesWaitingWorkFromTheRunWide) {
    app::HeadlessHost host({});
    engine::World& world = host.engine().world();
    engine::SceneObject& kept = world.createObject("Kept");
    world.markPersistent(kept);
    world.createObject("Child", &kept).addComponent<Busy>()->keepBusy();
    world.createObject("Scene").addComponent<Busy>()->keepBusy();
    world.createObject("Scene too").addComponent<Busy>()->keepBusy();

    const app::LiveCounts now = app::LiveCounts::of(host.engine());
    // Kept, Child, Scene and Scene too; the host was never started, so no scene content adds to
    // them.
    EXPECT_EQ(now.objects, 4u);
    EXPECT_EQ(now.sceneCalls, 2u);
    EXPECT_EQ(now.sceneRoutines, 2u);
    EXPECT_EQ(now.runWideCalls, 1u) << "a persistent root's child is run-wide too";
    EXPECT_EQ(now.runWideRoutines, 1u);
}

}  // namespace
