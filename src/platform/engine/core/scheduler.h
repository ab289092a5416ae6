#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string_view>
#include <vector>

#include "platform/engine/core/ref.h"

namespace engine {

class Component;
class Log;
struct OperationInfo;

// Delayed and repeating calls of components' registered operations, on scaled game time.
// Calls survive the component's deactivation and are dropped once it is destroyed.
class Scheduler {
  public:
    // How many times one repeating call may catch up in one frame before it skips ahead.
    static constexpr int kMaxCatchUp = 1000;

    explicit Scheduler(Log& log) : log_(log) {}

    void callLater(Component& target, const OperationInfo& op, double now, double delay);
    void callRepeating(Component& target, const OperationInfo& op, double now, double delay, double period);
    void cancel(Component& target, std::string_view operation);
    void cancelAll(Component& target);
    bool isPending(const Component& target, std::string_view operation) const;

    // Runs every call due at or before `now` (scaled time), in due order.
    void runDue(double now);
    std::size_t pendingCount() const { return queue_.size() - cancelledInQueue_; }
    // Pending calls of live components that `owner` accepts: a host telling apart whose calls pile up.
    std::size_t pendingCountWhere(const std::function<bool(const Component&)>& owner) const;

  private:
    struct Call {
        Ref<Component> target;
        const OperationInfo* op = nullptr;
        double due = 0;
        double period = 0;  // 0: once.
        std::uint64_t sequence = 0;
        std::uint64_t lastPass = 0;  // The runDue pass that last ran it, and how often in that pass.
        int runsInPass = 0;
        bool cancelled = false;
    };
    struct Slot {
        Call call;
        bool used = false;
    };
    struct QueueEntry {
        double due;
        std::uint64_t sequence;
        std::uint32_t slot;
        bool operator>(const QueueEntry& o) const {
            return due != o.due ? due > o.due : sequence > o.sequence;
        }
    };

    std::uint32_t allocate(Call call);
    void free(std::uint32_t slot);
    void schedule(Component& target, const OperationInfo& op, double due, double period);
    template <class Match>
    void cancelWhere(Component& target, Match match);

    Log& log_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<>> queue_;
    std::uint64_t nextSequence_ = 1;
    std::size_t cancelledInQueue_ = 0;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
