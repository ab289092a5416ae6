#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class RefTarget;

// Slot table behind every Ref: a slot holds the live target and a generation that moves on when the
// target dies, so a handle taken earlier reads empty instead of dangling. Main thread only.
class HandleTable {
  public:
    struct Slot {
        RefTarget* target = nullptr;
        std::uint32_t generation = 1;
    };

#if __cpp_lib_constexpr_vector >= 201907L
    // Every Ref reads through this, so it is inline; constant-initialised, the table is there before any
    // object is made and outlives every one.
    static HandleTable& instance() {
        return table_;
    }
#else
    // Where the standard library cannot make a vector at compile time (the browser build's), the table
    // is made on first use instead.
    static HandleTable& instance();
#endif

    std::uint32_t acquire(RefTarget* target);
    void release(std::uint32_t index);
    RefTarget* lookup(std::uint32_t index, std::uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.target : nullptr;
    }
    std::uint32_t generationOf(std::uint32_t index) const {
        return slots_[index].generation;
    }
    std::size_t liveCount() const {
        return slots_.size() - freeList_.size();
    }

  private:
#if __cpp_lib_constexpr_vector >= 201907L
    static HandleTable table_;
#endif

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeList_;
};

// Base of everything a Ref can point at: scene objects and components.
class RefTarget {
  public:
    RefTarget() : slot_(HandleTable::instance().acquire(this)) {}
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;
    virtual ~RefTarget() { HandleTable::instance().release(slot_); }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return HandleTable::instance().generationOf(slot_); }

  private:
    std::uint32_t slot_;
};

// The untyped part of a Ref; scene data and the type registry work on it.
class RefBase {
  public:
    RefBase() = default;
    explicit RefBase(const RefTarget* t)
        : slot_(t ? t->handleSlot() : kNone), generation_(t ? t->handleGeneration() : 0) {}

    RefTarget* target() const {
        return slot_ == kNone ? nullptr : HandleTable::instance().lookup(slot_, generation_);
    }
    bool alive() const { return target() != nullptr; }
    void reset() { *this = RefBase(); }
    bool operator==(const RefBase& o) const { return target() == o.target(); }

  private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::uint32_t slot_ = kNone;
    std::uint32_t generation_ = 0;
};

// A handle on a scene object or component that reads empty once its target is destroyed.
template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) : RefBase(t) {}
    Ref(T& t) : RefBase(&t) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.get()) {}

    T* get() const { return static_cast<T*>(target()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
};

// A Ref to a derived type, empty when the target is not a U.
template <class U, class T>
Ref<U> refCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
