/*
 * Runs a thread that looks at the last completed frame number once per poll interval and calls the
 * stall handler when it has stood still too long. The mutex guards the look count and the waits,
 * while frame and suspension are atomics, so the main loop takes no lock to report a frame.
 */
#include "platform/java_bridge/frame_watchdog.h"

#include <chrono>

namespace javabridge {

namespace {

std::chrono::duration<double> realSeconds(double seconds) {
    return std::chrono::duration<double>(seconds);
}

}  // namespace

FrameWatchdog::FrameWatchdog(Options options, StallHandler onStall)
    : options_(std::move(options)), onStall_(std::move(onStall)) {}

void FrameWatchdog::start() {
    if (running()) return;
    thread_ = std::jthread([this](std::stop_token stop) { watch(std::move(stop)); });
}

void FrameWatchdog::stop() {
    if (!running()) return;
    {
        // Under the lock, so the request cannot fall between the watcher's check and its wait.
        std::lock_guard lock(mutex_);
        thread_.request_stop();
    }
    wake_.notify_all();
    // After the join running() is false and start() may be called again. The stall handler must
    // not call stop(), since a thread cannot join itself.
    thread_.join();
}

double FrameWatchdog::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameWatchdog::watch(std::stop_token stop) {
    std::int64_t lastFrame = frame_.load();
    double lastProgress = options_.now();
    bool reported = false;
    // Half the stall time past the planned wake-up: far beyond a busy machine's lateness, far below a stall.
    const double overrun = options_.pollInterval + options_.stallSeconds / 2;
    double sleptFrom = options_.sleepClock();
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        lock.unlock();
        const std::int64_t frame = frame_.load();
        const double now = options_.now();
        const bool wasStopped = options_.sleepClock() - sleptFrom > overrun;
        if (frame != lastFrame || suspended_.load() || wasStopped) {
            lastFrame = frame;
            lastProgress = now;
            reported = false;
        } else if (!reported && now - lastProgress >= options_.stallSeconds) {
            // Stays set until the frame changes, the app is suspended or an overrun sleep is seen,
            // which gives one report per stall.
            reported = true;
            onStall_(now - lastProgress, frame);
        }
        lock.lock();
        ++looks_;
        wake_.notify_all();
        // Taken after the look, so time spent in the handler is not mistaken for an overrun sleep.
        sleptFrom = options_.sleepClock();
        wake_.wait_for(lock, realSeconds(options_.pollInterval), [&] { return stop.stop_requested(); });
    }
}

bool FrameWatchdog::awaitLooks(int count, double realTimeout) {
    std::unique_lock lock(mutex_);
    // Counts from the present total; with no thread running, the wait times out and returns false.
    const std::uint64_t target = looks_ + static_cast<std::uint64_t>(count);
    return wake_.wait_for(lock, realSeconds(realTimeout), [&] { return looks_ >= target; });
}

}  // namespace javabridge
