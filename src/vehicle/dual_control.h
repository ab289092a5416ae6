#pragma once

#include <vector>

#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/vehicle_physics/vehicle_controller.h"
#include "vehicle/control_type.h"

namespace bus {

// The touch scheme with a gearbox: steering wheel, a latching accelerator, a brake pedal and a gear
// slider whose lowest position is reverse, with an automatic gearbox that follows the bus's speed. It
// steers the back part too.
class DualControl : public engine::Component {
  public:
    static constexpr float kMaxForwardSpeed = 40;
    static constexpr float kFirstGearCheck = 2;
    static constexpr float kGearCheckPeriod = 1;
    // Second gear below this speed falls back to first whenever the brake pedal is touched.
    static constexpr float kSecondGearMinimum = 0.75f;

    static void describe(engine::TypeBuilder<DualControl>& t);

    void start() override;
    void update() override;

    void PlayerManage();
    void VelocityInput();
    void Brake(int value);
    void GearUpdate();
    void StopInput(bool value);

    ControlType control_type = ControlType::Device_Control;
    engine::Ref<engine::Slider> gear_slider;
    engine::Ref<engine::Image> gear_image;
    std::vector<engine::SpriteRef> gear_sprites;
    std::vector<float> gear_shift_values;
    engine::Ref<engine::Image> race_image;
    std::vector<engine::SpriteRef> race_sprites;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> bus_back_part;
    engine::Ref<vehicle_physics::VehicleController> vc;
    engine::Ref<controls::SteeringWheel> steer_wheel;
    engine::Ref<vehicle_physics::VehicleController> back_part_vc;
    engine::Ref<controls::SteeringWheel> back_part_steer;
    int velocity = 0;
    float brake = 0;
    bool handbrake = false;
    int gear = 1;
    bool race = false;
    float previous_speed = 0;

  private:
    void BackPartConfiguration();
    void GearCheck();
    void GearCommonTask();

    void showRace(int sprite);
    void shiftUp(float speed);
    void shiftDownTo(float speed);
    int topGear() const;
    float speed() const;
};

}  // namespace bus
