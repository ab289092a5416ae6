#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/routine_handle.h"

namespace engine {

class Component;
class Log;
class Time;

// Owns the frames of every running routine and resumes each when its wait is over.
class RoutineRunner {
  public:
    RoutineRunner(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAllOf(Component& owner);
    bool isRunning(RoutineHandle handle) const { return entries_.count(handle.id) != 0; }
    std::size_t runningCount() const { return entries_.size(); }
    // Routines of live components that `owner` accepts.
    std::size_t runningCountWhere(const std::function<bool(const Component&)>& owner) const;

    // Resumes every routine whose wait is over, in the order they were started.
    void runDue();

  private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        std::int64_t frame = 0;  // For a next-frame wait: the frame it was asked in.
        bool running = false;
        bool stopRequested = false;
    };
    struct Timed {
        double due;
        std::uint64_t id;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : id > o.id; }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    void resume(std::uint64_t id);
    void enqueue(std::uint64_t id, Entry& entry);
    void finish(std::uint64_t id);
    static void popDue(TimedQueue& queue, double now, std::vector<std::uint64_t>& out);

    const Time& time_;
    Log& log_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    TimedQueue scaled_;
    TimedQueue real_;
    std::vector<std::uint64_t> nextFrame_;
    std::vector<std::uint64_t> polling_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
