/*
 * Runs component operations at set times. A call lives in a reusable slot, while a priority queue
 * orders small entries that point to slots by index; schedule fills both, and runDue pops entries
 * as they fall due. Cancelling marks the slot and leaves its entry in the queue until its time
 * comes. Each component's pendingCalls_ must match its uncancelled slots, since cancel and
 * isPending skip their scan when it is zero.
 */
#include "platform/engine/core/scheduler.h"

#include <cmath>

#include "platform/engine/core/component.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/type_info.h"

namespace engine {

std::uint32_t Scheduler::allocate(Call call) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // Slots are referred to by index because growing the vector moves them.
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot] = Slot{std::move(call), true};
    return slot;
}

void Scheduler::free(std::uint32_t slot) {
    Slot& s = slots_[slot];
    // A cancelled call has no target by now, so it is not counted off twice.
    if (Component* c = s.call.target.get()) --c->pendingCalls_;
    // The slot's queue entry must already be popped: the next allocate may hand this index to
    // another call.
    s = Slot{};
    freeSlots_.push_back(slot);
}

void Scheduler::schedule(Component& target, const OperationInfo& op, double due, double period) {
    std::uint64_t sequence = nextSequence_++;
    std::uint32_t slot = allocate(Call{Ref<Component>(target), &op, due, period, sequence, 0, 0, false});
    ++target.pendingCalls_;
    // Equal due times run in sequence order. A repeating call keeps its first sequence, so it goes
    // ahead of calls scheduled after it for the same moment.
    queue_.push(QueueEntry{due, sequence, slot});
}

void Scheduler::callLater(Component& target, const OperationInfo& op, double now, double delay) {
    if (!std::isfinite(delay)) {
        log_.error("delayed call of " + op.name + " needs a finite delay");
        return;
    }
    schedule(target, op, now + (delay > 0 ? delay : 0), 0);
}

void Scheduler::callRepeating(Component& target, const OperationInfo& op, double now, double delay,
                              double period) {
    // Written as a negation so that a NaN period is refused too.
    if (!(period > 0) || !std::isfinite(period) || !std::isfinite(delay)) {
        log_.error("repeating call of " + op.name + " needs a finite period above zero");
        return;
    }
    schedule(target, op, now + (delay > 0 ? delay : 0), period);
}

template <class Match>
void Scheduler::cancelWhere(Component& target, Match match) {
    if (target.pendingCalls_ == 0) return;
    for (auto& s : slots_) {
        if (s.used && !s.call.cancelled && s.call.target.get() == &target && match(*s.call.op)) {
            s.call.cancelled = true;
            // pendingCount subtracts this from the queue size, as the entry stays queued until
            // runDue pops it.
            ++cancelledInQueue_;
            --target.pendingCalls_;
            s.call.target.reset();  // Already counted off above.
        }
    }
}

void Scheduler::cancel(Component& target, std::string_view operation) {
    cancelWhere(target, [&](const OperationInfo& op) { return op.name == operation; });
}

void Scheduler::cancelAll(Component& target) {
    cancelWhere(target, [](const OperationInfo&) { return true; });
}

std::size_t Scheduler::pendingCountWhere(const std::function<bool(const Component&)>& owner) const {
    std::size_t count = 0;
    for (const auto& s : slots_) {
        const Component* target = s.used && !s.call.cancelled ? s.call.target.get() : nullptr;
        if (target && owner(*target)) ++count;
    }
    return count;
}

// False inside a one-time operation asking about itself, whose slot is freed before it runs,
// unless another such call is pending; a repeating one is queued again first and finds itself.
bool Scheduler::isPending(const Component& target, std::string_view operation) const {
    if (target.pendingCalls_ == 0) return false;
    for (const auto& s : slots_) {
        if (s.used && !s.call.cancelled && s.call.target.get() == &target && s.call.op->name == operation)
            return true;
    }
    return false;
}

void Scheduler::runDue(double now) {
    // A repeating call catches up when its period is shorter than the frame; a call scheduled now for
    // now runs too. Count runs per call so a tiny period cannot hold the frame forever.
    ++pass_;
    while (!queue_.empty() && queue_.top().due <= now) {
        QueueEntry entry = queue_.top();
        queue_.pop();
        Slot& s = slots_[entry.slot];
        if (s.call.cancelled) {
            --cancelledInQueue_;
            free(entry.slot);
            continue;
        }
        Component* target = s.call.target.get();
        if (!target) {  // Destroyed: its calls go with it.
            free(entry.slot);
            continue;
        }
        const OperationInfo& op = *s.call.op;
        double period = s.call.period;
        if (period > 0) {
            // Counted from the last due time, not from now, so the rhythm does not drift: due at
            // 1.0 with period 0.25, a pass at 1.6 runs it for 1.0, 1.25 and 1.5 and leaves it due
            // at 1.75.
            s.call.due += period;
            if (s.call.lastPass != pass_) {
                s.call.lastPass = pass_;
                s.call.runsInPass = 0;
            }
            // On reaching the limit, the remaining missed runs are dropped and the call resumes
            // one period from now.
            if (++s.call.runsInPass >= kMaxCatchUp) s.call.due = now + period;
            // Queued before the operation runs, so that a cancel from inside it finds the call.
            queue_.push(QueueEntry{s.call.due, entry.sequence, entry.slot});
        } else {
            free(entry.slot);
        }
        // The call may schedule, cancel or destroy anything, including itself: nothing of `s` is used after.
        op.invoke(*target, {});
    }
}

}  // namespace engine
