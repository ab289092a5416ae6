#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/vehicle_physics/vehicle_controller.h"

namespace bus {

class CameraControl;
class DualControl;
class GameManager;
class MapTargetsHandling;
class PickFunctionality;
class SingleControl;
class SoundManager;
class Task;
class TasksHandling;
class TextAnim;
class TimeSystem;
class VehicleControl;

// The level's registry: every level component finds the others, and the bus in use, through it.
class GamePlayInfo : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<GamePlayInfo>& t);

    inline static engine::Ref<GamePlayInfo> instance;

    // A registry entry of the running level; nullptr while there is no level or no such component.
    template <class T>
    static T* entry(engine::Ref<T> GamePlayInfo::*member) {
        GamePlayInfo* info = instance.get();
        return info ? (info->*member).get() : nullptr;
    }

    void awake() override;

    engine::Ref<GameManager> game_manager;
    engine::Ref<SoundManager> sound_manager;
    engine::Ref<VehicleControl> vehicle_control;
    engine::Ref<SingleControl> single_controls;
    engine::Ref<DualControl> dual_controls;
    engine::Ref<TasksHandling> task_handling;
    engine::Ref<PickFunctionality> pick_handling;
    engine::Ref<TimeSystem> time_manager;
    engine::Ref<CameraControl> camera_control;
    engine::Ref<MapTargetsHandling> map_targets;
    engine::Ref<TextAnim> task_text;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> bus_back_part;
    engine::Ref<vehicle_physics::VehicleController> vehicle_controller;
    engine::Ref<Task> current_task;
    bool game_start = false;
};

}  // namespace bus
