#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace engine::ads {

// A worker thread that runs tasks when a driven time reaches them. Time moves only when the owner says
// so (the engine each frame, a test at will), so waits follow the engine's clock and never the wall
// clock, while the tasks still run on a thread of their own.
class DrivenTimerThread {
  public:
    using Task = std::function<void()>;

    DrivenTimerThread();
    // Tasks not yet run are dropped.
    ~DrivenTimerThread();
    DrivenTimerThread(const DrivenTimerThread&) = delete;
    DrivenTimerThread& operator=(const DrivenTimerThread&) = delete;

    // From any thread. Tasks due at the same time run in the order they were scheduled.
    void schedule(double due, Task task);
    void scheduleNow(Task task);
    // Time never runs backwards: an earlier value is ignored.
    void advanceTo(double now);
    double now() const;
    // Returns once every task due by now has run, including the ones those tasks scheduled for now.
    void settle();
    bool onWorkerThread() const { return std::this_thread::get_id() == worker_.get_id(); }

  private:
    void run();
    bool taskDue() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::multimap<double, Task> tasks_;
    double now_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread worker_;  // Last: it starts once everything it reads exists.
};

}  // namespace engine::ads
