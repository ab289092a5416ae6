#pragma once

#include <vector>

#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"

namespace bus {
class Task;
}

namespace app {

// The parking bays under the level's current task, gathered once for each task: the bay to drive to
// is the first of them, in the task's own order, that is active. Searching the task's objects for it
// every frame cost the autopilot more than its driving.
class TaskBays {
  public:
    const engine::SceneObject* current();

  private:
    void gather(engine::SceneObject& object);

    engine::Ref<bus::Task> task_;
    std::vector<engine::Ref<engine::SceneObject>> bays_;
};

}  // namespace app
