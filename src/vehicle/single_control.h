#pragma once

#include <vector>

#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/image.h"
#include "platform/vehicle_physics/rigid_body_pause.h"
#include "platform/vehicle_physics/vehicle_controller.h"
#include "vehicle/control_type.h"

namespace bus {

// The touch scheme without a gearbox: steering wheel, accelerator and reverse pedals and a handbrake
// button, written into the bus's controller every frame.
class SingleControl : public engine::Component {
  public:
    // Engaging the handbrake at this speed or more, either way, hisses the air brakes.
    static constexpr float kPressureBrakeSpeed = 5;

    static void describe(engine::TypeBuilder<SingleControl>& t);

    void start() override;
    void update() override;

    void PlayerManage();
    void VelocityInput(int value);
    void HandBrake(bool value);
    void HandBrake();
    void StopInput(bool value);

    ControlType control_type = ControlType::Device_Control;
    std::vector<engine::SpriteRef> handbrake_sprites;
    engine::Ref<engine::Image> handbrake;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> bus_back;
    engine::Ref<vehicle_physics::VehicleController> vc;
    engine::Ref<vehicle_physics::RigidBodyPause> rigid_body;
    engine::Ref<controls::SteeringWheel> steer_wheel;
    int velocity = 0;
    bool brake = false;
    bool stop = false;

  private:
    void showHandbrake(bool engaged);
    void pauseBackPart(bool value);
};

}  // namespace bus
