/*
 * Checks delayed and repeating calls, routines and the engine's clock values as frames go by. A
 * ticker component counts its scheduled operations, and its routines record how far they got.
 * Tests book work, step a number of frames and read the counters, often while changing the time
 * scale, the object's activity or its life in between. Frame counts are chosen just short of and
 * just past a due time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/routine.h"

namespace enginetest {
namespace {

// Counts its scheduled operations and runs routines that record how far they got.
class Ticker : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Ticker>& t) {
        t.name("Ticker").op("Tick", &Ticker::Tick).op("Tock", &Ticker::Tock);
    }
    void Tick() { ++ticks; }
    void Tock() { ++tocks; }

    // Records a mark on each side of one wait, so one entry means still waiting and two mean
    // finished. The flag picks real time over scaled time.
    engine::Routine waitThenMark(double seconds, bool real) {
        steps->push_back("begin");
        if (real) {
            co_await engine::waitReal(seconds);
        } else {
            co_await engine::wait(seconds);
        }
        steps->push_back("end");
    }
    // Counts before it waits, so the first count falls in the start itself.
    engine::Routine everyFrame() {
        for (;;) {
            ++*frames;
            co_await engine::nextFrame();
        }
    }
    // Holds a shared counter so that a resume after this component is gone would show.
    engine::Routine holdsState(std::shared_ptr<int> resumed) {
        // Lives in the routine's own frame across the wait. A resume adds 7 to the shared counter,
        // so the total tells how many routines got through.
        auto guard = std::make_unique<int>(7);
        co_await engine::wait(1.0);
        *resumed += *guard;
    }

    int ticks = 0;
    int tocks = 0;
    std::shared_ptr<std::vector<std::string>> steps = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<int> frames = std::make_shared<int>(0);
};

class Timing : public EngineFixture {
  protected:
    // Adds a ticker to the given object, or to a new one when none is given.
    Ticker& ticker(engine::SceneObject* on = nullptr) {
        return *(on ? *on : object("T")).addComponent<Ticker>();
    }
};

TEST_F(Timing, DelayedCallIsNeverDueAtTimeScaleZeroAndFallsDueAfter) {
    auto& t = ticker();
    t.callLater("Tick", 0.5f);
    engine.time().setTimeScale(0);
    // Far more frames than half a second needs, so the call would have run if it ignored the time
    // scale.
    frames(600);
    EXPECT_EQ(t.ticks, 0);
    EXPECT_TRUE(t.isCallPending("Tick"));
    engine.time().setTimeScale(1);
    // Half a second falls due at about the thirtieth frame: 29 are too few, two more are enough.
    frames(29);
    EXPECT_EQ(t.ticks, 0);
    frames(2);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_FALSE(t.isCallPending("Tick"));
}

TEST_F(Timing, RepeatingCallShorterThanAFrameCatchesUp) {
    auto& t = ticker();
    t.callRepeating("Tick", 0.01f, 0.01f);
    frames(60, 0.1);  // Six seconds in frames of a tenth.
    // Six seconds at a hundredth each make 600 calls, about ten per frame; the tolerance of one
    // leaves room for rounding.
    EXPECT_NEAR(t.ticks, 600, 1);
    engine.time().setTimeScale(0.5f);
    // Ten frames of 0.1 at half speed are 0.5 seconds, so 50 more calls.
    frames(10, 0.1);
    EXPECT_NEAR(t.ticks, 650, 1) << "half speed, half the calls";
}

TEST_F(Timing, CancelStopsOnlyThatOperation) {
    auto& t = ticker();
    t.callRepeating("Tick", 0, 0.1f);
    t.callRepeating("Tock", 0, 0.1f);
    // A second booking of the same operation. It would not fall due within the 150 frames stepped
    // here, so only the pending check below shows that cancelling removed it too.
    t.callLater("Tick", 5);
    frames(30);
    t.cancelCall("Tick");
    int ticks = t.ticks;
    frames(120);
    EXPECT_EQ(t.ticks, ticks);
    EXPECT_GT(t.tocks, 20);
    EXPECT_FALSE(t.isCallPending("Tick"));
    EXPECT_TRUE(t.isCallPending("Tock"));
}

TEST_F(Timing, DelayedCallsSurviveDeactivationAndDieWithTheComponent) {
    auto& o = object("T");
    auto& t = ticker(&o);
    t.callLater("Tick", 0.2f);
    o.setActive(false);
    frames(20);
    EXPECT_EQ(t.ticks, 1) << "an inactive object's calls still run";
    t.callLater("Tick", 0.2f);
    engine.world().destroy(o);
    // The call booked for 0.2 seconds would have come due within these frames.
    frames(20);  // Would touch freed memory if the call were kept: the asan run checks.
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST_F(Timing, TimeScaleThatIsNotANumberStopsTimeUntilSetAgain) {
    auto& t = ticker();
    t.callRepeating("Tick", 0, 0.1f);
    engine.time().setTimeScale(std::numeric_limits<float>::quiet_NaN());
    frames(60);
    // The refused value reads back as zero, not as NaN.
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    int frozen = t.ticks;
    engine.time().setTimeScale(1);
    frames(60);
    // About ten calls are due in these 60 frames; asking for more than five leaves a margin.
    EXPECT_GT(t.ticks, frozen + 5) << "time runs again once a real scale is set";
}

TEST_F(Timing, CallsWithoutAFiniteDelayOrPeriodAreRefused) {
    auto& t = ticker();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    t.callLater("Tick", nan);
    t.callLater("Tick", inf);
    // Here the delay of 0 is valid, so the period alone causes the refusal; in the next call it is
    // the delay.
    t.callRepeating("Tick", 0, nan);
    t.callRepeating("Tick", inf, 1);
    t.callRepeating("Tick", 0, inf);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
    EXPECT_TRUE(logLines.contains("needs a finite"));
}

TEST_F(Timing, UnknownOperationIsReportedNotScheduled) {
    auto& t = ticker();
    t.callLater("Nope", 0.1f);
    EXPECT_TRUE(logLines.contains("Ticker has no operation Nope"));
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST_F(Timing, ScaledWaitHaltsAndRealWaitRunsAtTimeScaleZero) {
    auto& scaled = ticker();
    auto& real = ticker();
    scaled.startRoutine(scaled.waitThenMark(1.0, false));
    real.startRoutine(real.waitThenMark(1.0, true));
    EXPECT_THAT(*scaled.steps, ::testing::ElementsAre("begin")) << "runs at once up to its first wait";
    engine.time().setTimeScale(0);
    // 59 frames stay just under the one-second wait and two more pass it, while the scaled routine
    // gets nowhere.
    frames(59);
    EXPECT_EQ(real.steps->size(), 1u);
    frames(2);
    EXPECT_EQ(real.steps->size(), 2u);
    frames(300);
    EXPECT_EQ(scaled.steps->size(), 1u);
    engine.time().setTimeScale(1);
    // A full second is needed from here, since the 361 frames at scale zero counted nothing
    // towards the scaled wait.
    frames(61);
    EXPECT_EQ(scaled.steps->size(), 2u);
}

TEST_F(Timing, NextFrameResumesOncePerFrame) {
    auto& t = ticker();
    t.startRoutine(t.everyFrame());
    EXPECT_EQ(*t.frames, 1);
    frames(5);
    // One count from the start and five from the frames.
    EXPECT_EQ(*t.frames, 6);
}

TEST_F(Timing, StoppedRoutinesNeverResume) {
    auto resumed = std::make_shared<int>(0);
    auto& byHandle = ticker();
    auto& byDeactivation = ticker();
    auto& byDestroy = ticker();
    auto& byDisable = ticker();
    engine::RoutineHandle h = byHandle.startRoutine(byHandle.holdsState(resumed));
    byDeactivation.startRoutine(byDeactivation.holdsState(resumed));
    byDestroy.startRoutine(byDestroy.holdsState(resumed));
    byDisable.startRoutine(byDisable.holdsState(resumed));
    // Stops all four at about half of their one-second wait, so each still has its resume ahead.
    frames(30);
    byHandle.stopRoutine(h);
    byDeactivation.object().setActive(false);
    engine.world().destroy(byDestroy.object());
    byDisable.setEnabled(false);
    frames(120);
    // One resume gives 7; all four would give 28.
    EXPECT_EQ(*resumed, 7) << "only the routine of the merely disabled component finished";
    byDeactivation.object().setActive(true);
    frames(120);
    EXPECT_EQ(*resumed, 7) << "reactivation does not revive a stopped routine";
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Timing, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    struct SelfStopper : engine::Component {
        static void describe(engine::TypeBuilder<SelfStopper>& t) { t.name("TimingSelfStopper"); }
        int after = 0;
        engine::Routine run() {
            co_await engine::nextFrame();
            object().setActive(false);
            ++after;  // Still inside this resume: the rest of the step runs.
            co_await engine::nextFrame();
            ++after;
        }
    };
    auto* s = object("S").addComponent<SelfStopper>();
    s->startRoutine(s->run());
    frames(5);
    // The step after the deactivation is counted, the one after the next wait is not.
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Timing, RoutineCannotStartOnInactiveObject) {
    auto& t = ticker();
    t.object().setActive(false);
    EXPECT_FALSE(t.startRoutine(t.waitThenMark(1, false)));
    // Calling the routine function runs none of its body; a successful start would have written
    // "begin".
    EXPECT_TRUE(t.steps->empty());
    EXPECT_TRUE(logLines.contains("routine not started"));
}

TEST_F(Timing, LongFramesAreClampedAndTimeScaleAppliesToDelta) {
    frame(2.0);
    // A frame of two seconds counts as a third of a second.
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 1.0f / 3.0f);
    engine.time().setTimeScale(0.5f);
    frame(0.1);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.05f);
    // Both frames count in full here: 2.0 + 0.1.
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 2.1, 1e-9) << "real time is not clamped";
}

TEST_F(Timing, MainThreadQueueRunsPostedWorkAtFrameStart) {
    int ran = 0;
    std::thread worker([&] { engine.mainThread().post([&] { ++ran; }); });
    // After the join the work is certainly posted, yet the counter is still 0 until a frame runs
    // it on this thread.
    worker.join();
    EXPECT_EQ(ran, 0);
    frame();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace enginetest
