/*
 * Takes coroutine frames over and drives them from wait to wait. start stores a frame under a new
 * id and runs it to its first suspension; resume then either finishes it or lets enqueue file its
 * id by the kind of wait it asked for. runDue gathers the ids whose wait is over and resumes them.
 * The wait lists hold bare ids that may outlive their entry, so an id is looked up in entries_
 * before its frame is touched.
 */
#include "platform/engine/core/routine_runner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/component.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/time.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (auto& [id, entry] : entries_)
        entry.handle.destroy();
}

RoutineHandle RoutineRunner::start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    if (owner.destroyed_ || !owner.object().activeInHierarchy()) {
        log_.error("routine not started: " + owner.object().name() + " is inactive or being destroyed");
        handle.destroy();
        return {};
    }
    std::uint64_t id = nextId_++;
    entries_.emplace(id, Entry{handle, Ref<Component>(owner)});
    // Listed before the first run: the routine may end inside resume, and finish must then find
    // the id here to remove it.
    owner.routines_.push_back(id);
    resume(id);
    // A routine that ended without waiting still gets a non-zero handle, for which isRunning is
    // false.
    return RoutineHandle{id};
}

void RoutineRunner::stop(RoutineHandle handle) {
    auto it = entries_.find(handle.id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        // Stopped from inside itself: its frame is destroyed when it next suspends.
        it->second.stopRequested = true;
        return;
    }
    finish(handle.id);
}

void RoutineRunner::stopAllOf(Component& owner) {
    // A copy, since finish erases from owner.routines_ while the loop runs.
    std::vector<std::uint64_t> ids = owner.routines_;
    for (std::uint64_t id : ids)
        stop(RoutineHandle{id});
}

void RoutineRunner::finish(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // The entry leaves the map before its frame is destroyed: destructors of the routine's locals
    // run then, and a stop of the same id from there finds nothing to destroy twice.
    Entry entry = std::move(it->second);
    entries_.erase(it);
    if (Component* owner = entry.owner.get()) std::erase(owner->routines_, id);
    entry.handle.destroy();
}

void RoutineRunner::resume(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Entry& entry = it->second;
    if (!entry.owner) {  // Its component is gone: the frame may point into freed memory.
        finish(id);
        return;
    }
    entry.running = true;
    entry.handle.resume();
    // `entries_` may have grown while it ran; element references in an unordered_map stay valid.
    entry.running = false;
    if (auto failure = entry.handle.promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            log_.error(std::string("routine failed: ") + e.what());
        } catch (...) {
            log_.error("routine failed");
        }
        finish(id);
        return;
    }
    if (entry.handle.done() || entry.stopRequested) {
        finish(id);
        return;
    }
    enqueue(id, entry);
}

void RoutineRunner::enqueue(std::uint64_t id, Entry& entry) {
    WaitRequest& request = entry.handle.promise().request;
    switch (request.kind) {
        case WaitRequest::Kind::ScaledSeconds:
            // A negative or NaN wait counts as zero: at time 10, a wait of -1 is due at 10.
            scaled_.push(Timed{time_.time() + std::max(0.0, request.seconds), id});
            break;
        case WaitRequest::Kind::RealSeconds:
            real_.push(Timed{time_.realtimeSinceStartup() + std::max(0.0, request.seconds), id});
            break;
        case WaitRequest::Kind::NextFrame:
            entry.frame = time_.frameCount();
            nextFrame_.push_back(id);
            break;
        case WaitRequest::Kind::Until:
            polling_.push_back(id);
            break;
    }
}

void RoutineRunner::popDue(TimedQueue& queue, double now, std::vector<std::uint64_t>& out) {
    while (!queue.empty() && queue.top().due <= now) {
        out.push_back(queue.top().id);
        queue.pop();
    }
}

std::size_t RoutineRunner::runningCountWhere(const std::function<bool(const Component&)>& owner) const {
    std::size_t count = 0;
    for (const auto& [id, entry] : entries_) {
        const Component* target = entry.owner.get();
        if (target && !entry.stopRequested && owner(*target)) ++count;
    }
    return count;
}

void RoutineRunner::runDue() {
    if (entries_.empty()) {
        nextFrame_.clear();
        polling_.clear();
        return;
    }
    std::vector<std::uint64_t> due;
    popDue(scaled_, time_.time(), due);
    popDue(real_, time_.realtimeSinceStartup(), due);

    std::vector<std::uint64_t> waitingFrame;
    // A wait asked for in frame 7 is held back while frameCount is 7 and falls due in frame 8.
    for (std::uint64_t id : nextFrame_) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        (it->second.frame < time_.frameCount() ? due : waitingFrame).push_back(id);
    }
    // Swapped before anything is resumed, so that waits filed by the resumed routines join the new
    // list and stay for a later pass.
    nextFrame_.swap(waitingFrame);

    std::vector<std::uint64_t> stillPolling;
    for (std::uint64_t id : polling_) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        (it->second.handle.promise().request.until() ? due : stillPolling).push_back(id);
    }
    polling_.swap(stillPolling);

    // Ids rise with each start, so sorting gives start order across all kinds of wait. resume
    // ignores an id that an earlier routine of this pass has stopped.
    std::sort(due.begin(), due.end());
    for (std::uint64_t id : due)
        resume(id);
}

}  // namespace engine
