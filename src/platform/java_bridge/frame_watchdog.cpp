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
    thread_.join();
}

void FrameWatchdog::watch(std::stop_token stop) {
    std::int64_t lastFrame = frame_.load();
    double lastProgress = options_.now();
    bool reported = false;
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        lock.unlock();
        const std::int64_t frame = frame_.load();
        const double now = options_.now();
        if (frame != lastFrame || suspended_.load()) {
            lastFrame = frame;
            lastProgress = now;
            reported = false;
        } else if (!reported && now - lastProgress >= options_.stallSeconds) {
            reported = true;
            onStall_(now - lastProgress, frame);
        }
        lock.lock();
        ++looks_;
        wake_.notify_all();
        wake_.wait_for(lock, realSeconds(options_.pollInterval), [&] { return stop.stop_requested(); });
    }
}

bool FrameWatchdog::awaitLooks(int count, double realTimeout) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = looks_ + static_cast<std::uint64_t>(count);
    return wake_.wait_for(lock, realSeconds(realTimeout), [&] { return looks_ >= target; });
}

}  // namespace javabridge
