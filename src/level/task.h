#pragma once

#include "level/task_type.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace bus {

class PickFunctionality;

// One link of a level's task chain: a bus stop or the finish. A task becomes current on its first
// frame, which is when the chain reaches it; at a stop it sends the passengers on their way.
class Task : public engine::Component {
  public:
    // The bus is placed from the first task's pose markers on the vehicle's first frame, so the task
    // must have registered itself by then.
    static constexpr int kExecutionOrder = -100;
    static constexpr float kWalkForward = 0.4f;
    static constexpr float kFacingPeriod = 0.1f;
    static constexpr float kFirstAlightingDelay = 2.0f;
    static constexpr float kAlightingInterval = 0.5f;
    static constexpr int kDoors = 4;

    static void describe(engine::TypeBuilder<Task>& t);

    void start() override;

    void TaskStart();
    engine::Vec3 Positions(int index) const;
    engine::Vec3 Rotations(int index) const;
    bool ActiveNextTask();
    void CivilianHandling();

    TaskType current_task_type = TaskType::PickDropCivilians;
    engine::Ref<engine::SceneObject> next_task;
    engine::Ref<engine::SceneObject> positions;
    engine::Ref<engine::SceneObject> civilians;
    engine::Ref<engine::SceneObject> civilians_drop_target;
    int civilian_pick_index = 0;
    int civilian_drop_index = 0;
    engine::Ref<engine::SceneObject> civilian_group;

  private:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    void PickCivilian(ObjectRef group, ObjectRef target);
    engine::Routine PickTargetLook(ObjectRef civilian, ObjectRef target);
    engine::Routine DropCivilian(ObjectRef group);
    engine::Routine DropTargetLook(ObjectRef civilian, ObjectRef target);

    void serveDoor(PickFunctionality& pick, int door);
    void stepOut(PickFunctionality& pick, engine::SceneObject& figure, int drop_index);
    engine::SceneObject* stopChild(const char* name);
    engine::SceneObject* marker(int index) const;
};

}  // namespace bus
