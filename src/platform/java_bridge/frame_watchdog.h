#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace javabridge {

// Watches, from its own thread, that the main loop keeps completing frames, and reports once per stall
// when none has completed for the stall time. Time comes from an injected source, so that tests can move
// it while the thread looks.
class FrameWatchdog {
  public:
    struct Options {
        std::function<double()> now;  // monotonic seconds, real time; read on the watchdog thread
        double pollInterval = 0.25;   // real seconds between looks
        double stallSeconds = 5.0;
        // The watchdog's own sleeps, timed apart from `now` so that tests may move `now` freely. A sleep
        // that overran by far means the whole process was stopped (SIGSTOP, a suspended laptop): the
        // main loop was not stalled, only not running, so that look reports nothing.
        std::function<double()> sleepClock = steadySeconds;
    };
    static double steadySeconds();
    // Called on the watchdog thread with how long no frame has completed and the last completed frame.
    using StallHandler = std::function<void(double stalledFor, std::int64_t frame)>;

    FrameWatchdog(Options options, StallHandler onStall);
    ~FrameWatchdog() { stop(); }
    FrameWatchdog(const FrameWatchdog&) = delete;
    FrameWatchdog& operator=(const FrameWatchdog&) = delete;

    void start();
    void stop();
    bool running() const { return thread_.joinable(); }

    // Any thread.
    void frameCompleted(std::int64_t frame) { frame_.store(frame); }
    // An app in the background is not stalled: while suspended nothing is reported, and the stall time
    // counts again from the moment it resumes.
    void setSuspended(bool suspended) { suspended_.store(suspended); }

    // Blocks until the thread has finished `count` more looks, or `realTimeout` seconds have passed
    // (false). Lets a test know the thread has seen the time it set.
    bool awaitLooks(int count, double realTimeout = 10.0);

  private:
    void watch(std::stop_token stop);

    Options options_;
    StallHandler onStall_;
    std::atomic<std::int64_t> frame_{0};
    std::atomic<bool> suspended_{false};
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::uint64_t looks_ = 0;  // guarded by mutex_
    std::jthread thread_;
};

}  // namespace javabridge
