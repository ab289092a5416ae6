#pragma once

#include "platform/engine/core/type_registry.h"

namespace bus {

// What the bus arriving at a task sets off.
enum class TaskType {
    PickDropCivilians = 0,  // a bus stop: doors, passengers boarding and alighting
    TaskComplete = 1,       // the finish: the level is complete
};

inline void describe(engine::EnumBuilder<TaskType>& e) {
    e.name("TaskType")
        .value("PickDropCivilians", TaskType::PickDropCivilians)
        .value("TaskComplete", TaskType::TaskComplete);
}

}  // namespace bus
