#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Work posted from other threads (ad network, analytics, scene parsing) to run on the main thread at the
// start of the next frame. Game code never sees another thread.
class MainThreadQueue {
  public:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

    void post(std::function<void()> work);
    // Runs everything posted so far; work posted while draining runs next frame.
    void drain();
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
    std::size_t pending() const;

  private:
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
