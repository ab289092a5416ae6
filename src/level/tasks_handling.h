#pragma once

#include "level/task_type.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

class GameManager;

// The level's one executor of tasks: it serves a stop when the bus has parked for it, and when the
// stop is over moves the chain on or, at its end, completes the level.
class TasksHandling : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<TasksHandling>& t);

    void TaskExecute(TaskType task);
    // The same by the type's number, for content that binds the operation.
    void TaskExecute(int task);
    void TaskComplete();

  private:
    void LevelComplete();
    void serveStop();
    void releaseBus();
    void setDrivingControls(bool shown);
    void stopBus(bool stop);
};

}  // namespace bus
