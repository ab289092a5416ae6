#include "platform/ads_sdk/driven_timer_thread.h"

#include "platform/engine/core/bus_assert.h"

namespace engine::ads {

DrivenTimerThread::DrivenTimerThread() : worker_([this] { run(); }) {}

DrivenTimerThread::~DrivenTimerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    settled_.notify_all();
    worker_.join();
}

void DrivenTimerThread::schedule(double due, Task task) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(due, std::move(task));
        wake = due <= now_;
    }
    if (wake) wake_.notify_one();
}

void DrivenTimerThread::scheduleNow(Task task) {
    std::unique_lock lock(mutex_);
    tasks_.emplace(now_, std::move(task));
    lock.unlock();
    wake_.notify_one();
}

void DrivenTimerThread::advanceTo(double now) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (now <= now_) return;
        now_ = now;
        // Waking the worker every frame for nothing cost the host a system call and two thread switches.
        wake = taskDue();
    }
    if (wake) wake_.notify_one();
}

double DrivenTimerThread::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void DrivenTimerThread::settle() {
    // A task waiting for the worker to finish that very task would wait for ever.
    BUS_ASSERT(!onWorkerThread());
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return stopping_ || (!running_ && !taskDue()); });
}

bool DrivenTimerThread::taskDue() const {
    return !tasks_.empty() && tasks_.begin()->first <= now_;
}

void DrivenTimerThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || taskDue(); });
        if (stopping_) return;
        auto next = tasks_.extract(tasks_.begin());
        running_ = true;
        lock.unlock();
        next.mapped()();
        // Whatever the task captured is released before anyone is told it has run.
        next = {};
        lock.lock();
        running_ = false;
        if (!taskDue()) settled_.notify_all();
    }
}

}  // namespace engine::ads
