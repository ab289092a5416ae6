#pragma once

#include <cstdint>

namespace engine {

// Identifies a started routine so that it can be stopped; 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
