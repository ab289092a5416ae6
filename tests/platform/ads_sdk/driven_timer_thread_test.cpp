/*
 * Drives a timer thread by hand: tasks are scheduled at given times, advanceTo moves its time, and
 * settle waits until the worker has run what is due. Checks come after settle, since before it the
 * worker may still be busy.
 */
#include "platform/ads_sdk/driven_timer_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the tasks did, written from the worker and read by the test after settle.
class Ran {
  public:
    // The task keeps a pointer to this object, so a Ran must outlive the timers that hold its
    // tasks; the tests declare it first for that reason.
    DrivenTimerThread::Task note(std::string label) {
        return [this, label = std::move(label)] {
            std::lock_guard lock(mutex_);
            labels_.push_back(label);
            threads_.push_back(std::this_thread::get_id());
        };
    }
    // Returns a copy made under the lock, so the caller can read it while the worker goes on.
    std::vector<std::string> labels() const {
        std::lock_guard lock(mutex_);
        return labels_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> labels_;
    std::vector<std::thread::id> threads_;
};

TEST(DrivenTimerThread, TasksRunOnTheWorkerOnlyOnceDrivenTimeReachesThemInDueThenScheduleOrder) {
    Ran ran;
    DrivenTimerThread timers;
    timers.schedule(2.0, ran.note("late"));
    timers.schedule(1.0, ran.note("first at 1"));
    timers.schedule(1.0, ran.note("second at 1"));
    timers.schedule(0.5, ran.note("early"));

    timers.settle();
    EXPECT_THAT(ran.labels(), IsEmpty()) << "time has not moved";
    // Just short of 1.0, so only the task at 0.5 is due.
    timers.advanceTo(0.99);
    timers.settle();
    EXPECT_THAT(ran.labels(), ElementsAre("early"));
    // A task is due when time equals its moment, not only once it has passed.
    timers.advanceTo(1.0);
    timers.settle();
    EXPECT_THAT(ran.labels(), ElementsAre("early", "first at 1", "second at 1"));
    timers.advanceTo(0.2);
    timers.settle();
    EXPECT_EQ(timers.now(), 1.0) << "time never runs backwards";
    EXPECT_THAT(ran.labels(), ElementsAre("early", "first at 1", "second at 1"));
    timers.advanceTo(5.0);
    timers.settle();
    EXPECT_THAT(ran.labels(), ElementsAre("early", "first at 1", "second at 1", "late"));
    for (auto id : ran.threads())
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(DrivenTimerThread, SettleWaitsForWhatDueTasksScheduleForNow) {
    Ran ran;
    DrivenTimerThread timers;
    timers.advanceTo(3.0);
    timers.schedule(3.0, [&] {
        ran.note("outer")();
        // Two levels deep: settle must wait for work that did not exist when it was called. The
        // task at 3.5 stays behind because time stands at 3.0.
        timers.scheduleNow([&] { timers.scheduleNow(ran.note("innermost")); });
        timers.schedule(3.5, ran.note("not yet"));
    });
    timers.settle();
    EXPECT_THAT(ran.labels(), ElementsAre("outer", "innermost"));
}

TEST(DrivenTimerThread, StoppingDropsTasksNotYetDueAndReleasesWhatTheyHold) {
    Ran ran;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    {
        DrivenTimerThread timers;
        // The move leaves the task with the only reference, so the weak pointer expires only if
        // the dropped task is really destroyed.
        timers.schedule(10.0, [&ran, held = std::move(held)] { ran.note("never")(); });
        timers.advanceTo(9.0);
        timers.settle();
    }
    EXPECT_THAT(ran.labels(), IsEmpty());
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine::ads
