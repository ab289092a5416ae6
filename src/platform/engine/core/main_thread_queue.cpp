#include "platform/engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

// Everything posted here is on its way into game code; draining it anywhere but on the main thread would
// hand that code to another thread after all.
void MainThreadQueue::drain() {
    mainThread_.require();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& work : batch)
        work();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
