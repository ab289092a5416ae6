/*
 * Checks that the scheduler and the routine runner can count waiting work by owner. Each busy
 * component adds one delayed call and one routine, and the fixture counts them through a predicate
 * on the owner's object name. The tests then compare owners with different amounts of work, and
 * work that was cancelled, stopped or lost with its owner.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/routine.h"

namespace enginetest {
namespace {

// Keeps a delayed call and a routine waiting, so that a count can tell its owners apart.
class Waiter : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Waiter>& t) {
        t.name("PendingWorkWaiter").op("Ring", &Waiter::Ring);
    }
    void Ring() {}
    engine::Routine sleep() { co_await engine::wait(10); }

    // Adds one of each per call, so calling it twice gives counts of 2. Both delays, 5 and 10
    // seconds, are far longer than the single frame a test here runs.
    void keepBusy() {
        callLater("Ring", 5);
        startRoutine(sleep());
    }
};

class PendingWorkCount : public EngineFixture {
  protected:
    static bool named(const engine::Component& c, const char* name) { return c.object().name() == name; }
    std::size_t callsOf(const char* name) {
        return engine.scheduler().pendingCountWhere(
            [&](const engine::Component& c) { return named(c, name); });
    }
    std::size_t routinesOf(const char* name) {
        return engine.routines().runningCountWhere(
            [&](const engine::Component& c) { return named(c, name); });
    }
};

TEST_F(PendingWorkCount, CountsOnlyTheWorkOfTheOwnersAsked) {
    auto* kept = object("Kept").addComponent<Waiter>();
    auto* other = object("Other").addComponent<Waiter>();
    kept->keepBusy();
    kept->keepBusy();
    other->keepBusy();
    EXPECT_EQ(callsOf("Kept"), 2u);
    EXPECT_EQ(routinesOf("Kept"), 2u);
    EXPECT_EQ(callsOf("Other"), 1u);
    EXPECT_EQ(routinesOf("Other"), 1u);
    EXPECT_EQ(callsOf("Nobody"), 0u);
}

TEST_F(PendingWorkCount, LeavesOutCancelledCallsStoppedRoutinesAndTheDead) {
    auto* cancelled = object("Cancelled").addComponent<Waiter>();
    auto* dead = object("Dead").addComponent<Waiter>();
    cancelled->keepBusy();
    dead->keepBusy();
    cancelled->cancelCall("Ring");
    cancelled->stopAllRoutines();
    // The destroy is followed by a frame so that it has taken effect before the counts are read.
    engine.world().destroy(dead->object());
    frame();
    EXPECT_EQ(callsOf("Cancelled"), 0u);
    EXPECT_EQ(routinesOf("Cancelled"), 0u);
    // The predicate accepts whichever owner it is shown, so zero means nothing countable is left,
    // not merely nothing under a known name.
    EXPECT_EQ(engine.scheduler().pendingCountWhere([](const engine::Component&) { return true; }), 0u)
        << "a destroyed component's call is no one's";
    EXPECT_EQ(engine.routines().runningCountWhere([](const engine::Component&) { return true; }), 0u);
}

}  // namespace
}  // namespace enginetest
