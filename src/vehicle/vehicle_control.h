#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "progress/driving_control.h"

namespace bus {

class GamePlayInfo;

// Turns the player's choices into the drivable bus of the level and is the one way the level flow
// freezes and releases it, whatever control scheme drives it.
class VehicleControl : public engine::Component {
  public:
    // Free drive starts at one of the first two markers, never a later one.
    static constexpr int kFreeDriveSpawns = 2;

    static void describe(engine::TypeBuilder<VehicleControl>& t);

    inline static engine::Ref<VehicleControl> instance;

    void awake() override;
    void start() override;

    void PlayerSetting();
    void ControlsHandling();
    // true: the bus stands still with the driver's inputs cleared; false: the driver has it again.
    void StopInput(bool value);

    std::vector<engine::Ref<engine::SceneObject>> players;
    std::vector<engine::Ref<engine::SceneObject>> free_mode_position;
    int currentplayer = 0;
    DrivingControl driving_control = DrivingControl::SingleControl;

  private:
    void placeBus(engine::SceneObject& root, int mode);
    void placeAtFreeDriveSpawn(engine::SceneObject& root);
    void placeAtFirstTask(engine::SceneObject& root);
    void publish(engine::SceneObject& root, GamePlayInfo& info);
};

}  // namespace bus
