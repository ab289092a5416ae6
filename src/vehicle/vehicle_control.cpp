/*
 * Brings the selected bus into the level: places it, activates it, publishes its parts in
 * GamePlayInfo and switches on the chosen control scheme. start() reads the driving mode and the
 * selection, places the bus and then calls PlayerSetting(), which ends in ControlsHandling().
 * StopInput() later passes a freeze or release on to the scheme that driving_control names.
 * GamePlayInfo is the shared meeting point; while it has no instance, those three methods do
 * nothing.
 */
#include "vehicle/vehicle_control.h"

#include "frontend/selection_store_handler.h"
#include "level/game_manager.h"
#include "level/game_play_info.h"
#include "level/task.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/random.h"
#include "platform/vehicle_physics/vehicle_controller.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"
#include "progress/scene_data.h"
#include "vehicle/camera_control.h"
#include "vehicle/dual_control.h"
#include "vehicle/single_control.h"

namespace bus {

namespace {

// Child positions under a bus root. publish() finds the parts by these alone, so the order of the
// children in the scene matters.
constexpr std::size_t kBusProper = 0;
constexpr std::size_t kBackPart = 1;

}  // namespace

// Order 0, after the tasks (-100): the first task has registered itself as the current one by the time
// this places the bus at its start.
void VehicleControl::describe(engine::TypeBuilder<VehicleControl>& t) {
    t.name("VehicleControl")
        .order(0)
        .field("players", &VehicleControl::players)
        .field("free_mode_position", &VehicleControl::free_mode_position)
        .field("currentplayer", &VehicleControl::currentplayer)
        .field("driving_control", &VehicleControl::driving_control)
        .op("PlayerSetting", &VehicleControl::PlayerSetting)
        .op("ControlsHandling", &VehicleControl::ControlsHandling)
        .op("StopInput", &VehicleControl::StopInput);
}

void VehicleControl::awake() {
    // Set in awake() so that it is in place before this component's own start(). A later instance
    // that awakes takes the reference over.
    instance = *this;
}

void VehicleControl::start() {
    DataStorage* storage = levelStorage(*this);
    if (!storage) return;
    driving_control = storage->DrivingMode();
    currentplayer = SelectionStoreHandler::currentSelectedbus;
    // The bus is placed before PlayerSetting() activates it, so it comes to life already at its
    // start. If the index finds no live bus, PlayerSetting() looks up the same entry and returns
    // as well.
    if (engine::SceneObject* root = scene_data::liveAt(*this, players, currentplayer, "players"))
        placeBus(*root, storage->current_mode);
    PlayerSetting();
}

void VehicleControl::PlayerSetting() {
    engine::SceneObject* root = scene_data::liveAt(*this, players, currentplayer, "players");
    GamePlayInfo* info = GamePlayInfo::instance.get();
    if (!root || !info) return;
    root->setActive(true);
    // Must come before the camera and controls are set up, so that anything they read from
    // GamePlayInfo belongs to this bus.
    publish(*root, *info);
    // Storage is optional here: without it the choice is not recorded, but the bus is still set
    // up.
    if (DataStorage* storage = levelStorage(*this))
        storage->current_vehicle = SelectionStoreHandler::currentSelectedbus;
    if (CameraControl* camera = info->camera_control.get()) camera->SetCamera();
    ControlsHandling();
}

// Only the chosen scheme is switched on; the other's component and panel stay as the scene left them.
void VehicleControl::ControlsHandling() {
    GamePlayInfo* info = GamePlayInfo::instance.get();
    if (!info) return;
    setEnabled(true);
    GameManager* manager = info->game_manager.get();
    // Only DualControl is tested for; every other value takes the single scheme, here and in
    // StopInput().
    if (driving_control == DrivingControl::DualControl) {
        if (DualControl* dual = scene_data::assigned(*this, info->dual_controls, "dual_controls")) {
            dual->setEnabled(true);
            dual->PlayerManage();
        }
        // The panel call stands outside the lookup above, so it is made even when the scheme's
        // component is not found.
        if (manager) manager->DualControlUI(true);
    } else {
        if (SingleControl* single = scene_data::assigned(*this, info->single_controls, "single_controls")) {
            single->setEnabled(true);
            single->PlayerManage();
        }
        if (manager) manager->SingleControlUI(true);
    }
}

void VehicleControl::StopInput(bool value) {
    GamePlayInfo* info = GamePlayInfo::instance.get();
    if (!info) return;
    if (driving_control == DrivingControl::DualControl) {
        if (DualControl* dual = info->dual_controls.get()) dual->StopInput(value);
    } else if (SingleControl* single = info->single_controls.get()) {
        single->StopInput(value);
    }
}

void VehicleControl::placeBus(engine::SceneObject& root, int mode) {
    // Mode 0 starts at the first task; every other value counts as free drive.
    if (mode != 0) {
        placeAtFreeDriveSpawn(root);
    } else {
        placeAtFirstTask(root);
    }
}

void VehicleControl::placeAtFreeDriveSpawn(engine::SceneObject& root) {
    // The draw gives 0 or 1, so markers from index 2 on are not used. If the drawn marker is
    // missing, no other is tried and the bus stays where it is.
    const int spawn = engine().random().range(0, kFreeDriveSpawns);
    engine::SceneObject* marker = scene_data::liveAt(*this, free_mode_position, spawn, "free_mode_position");
    if (!marker) return;
    root.setPosition(marker->position());
    root.setRotation(marker->rotation());
}

// A level whose first task has not registered itself keeps the bus where the scene put it.
void VehicleControl::placeAtFirstTask(engine::SceneObject& root) {
    Task* task = GamePlayInfo::entry(&GamePlayInfo::current_task);
    if (!task) return;
    // The start marker is the first child of the task's first child. A missing holder leaves the
    // marker null too, so both cases end in the same report.
    engine::SceneObject* holder = task->object().child(0);
    engine::SceneObject* marker = holder ? holder->child(0) : nullptr;
    if (!marker) {
        scene_data::foundNone(*this, "start marker under " + task->object().path());
        return;
    }
    root.setPosition(marker->position());
    root.setEulerAngles(marker->eulerAngles());
}

void VehicleControl::publish(engine::SceneObject& root, GamePlayInfo& info) {
    info.player = root.child(kBusProper);
    info.bus_back_part = root.child(kBackPart);
    // The controller is looked up on the bus itself, not on its root, so info.player has to be
    // assigned first.
    info.vehicle_controller = scene_data::required<vehicle_physics::VehicleController>(
        *this, info.player.get(), "VehicleController");
    // Only reports: the references above are already written, and PlayerSetting() carries on with
    // the camera and controls.
    if (!info.player || !info.bus_back_part)
        log().error(object().path() + ": VehicleControl needs the bus and its back part under " +
                    root.path());
}

}  // namespace bus
