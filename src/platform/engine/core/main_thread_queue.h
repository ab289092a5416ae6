#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/core/main_thread_check.h"

namespace engine {

// Work posted from other threads (ad network, analytics, scene parsing) to run on the main thread at the
// start of the next frame. Game code never sees another thread.
class MainThreadQueue {
  public:
    void post(std::function<void()> work);
    // Runs everything posted so far; work posted while draining runs next frame. Main thread only.
    void drain();
    bool onMainThread() const { return mainThread_.onMainThread(); }
    // The thread that made the queue: the engine's, as the engine makes it.
    const MainThreadCheck& mainThreadCheck() const { return mainThread_; }
    std::size_t pending() const;

  private:
    MainThreadCheck mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
