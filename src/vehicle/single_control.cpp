#include "vehicle/single_control.h"

#include "level/game_play_info.h"
#include "platform/vehicle_physics/keyboard_vehicle_input.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"
#include "progress/scene_data.h"
#include "vehicle/sound_manager.h"
#include "vehicle/steering.h"

namespace bus {

namespace {

constexpr int kReleasedSprite = 0;
constexpr int kEngagedSprite = 1;
// Of the fleet only bus 0 carries a pause on its back part; the others' back parts stay free.
constexpr int kBusWithPausedBackPart = 0;

}  // namespace

void SingleControl::describe(engine::TypeBuilder<SingleControl>& t) {
    t.name("SingleControl")
        .field("control_type", &SingleControl::control_type)
        .field("handbrake_sprites", &SingleControl::handbrake_sprites)
        .field("handbrake", &SingleControl::handbrake)
        .field("player", &SingleControl::player)
        .field("bus_back", &SingleControl::bus_back)
        .field("vc", &SingleControl::vc)
        .field("rigid_body", &SingleControl::rigid_body)
        .field("steer_wheel", &SingleControl::steer_wheel)
        .field("velocity", &SingleControl::velocity)
        .field("brake", &SingleControl::brake)
        .field("stop", &SingleControl::stop)
        .op("PlayerManage", &SingleControl::PlayerManage)
        .op("VelocityInput", &SingleControl::VelocityInput)
        // One operation per name in the registry: the button's toggle keeps the name, the pedals' form
        // that sets the brake outright is bound as SetHandBrake.
        .op("HandBrake", static_cast<void (SingleControl::*)()>(&SingleControl::HandBrake))
        .op("SetHandBrake", static_cast<void (SingleControl::*)(bool)>(&SingleControl::HandBrake))
        .op("StopInput", &SingleControl::StopInput);
}

// A panel may hand over the wheel beside its pedals; without one the wheel is on this object, and the
// pedals then turn with it.
void SingleControl::start() {
    control_type = ControlType::Device_Control;
    if (!steer_wheel)
        steer_wheel = scene_data::required<controls::SteeringWheel>(*this, &object(), "SteeringWheel");
}

void SingleControl::update() {
    vehicle_physics::VehicleController* controller = vc.get();
    if (control_type != ControlType::Device_Control || !controller) return;
    const float held = brake ? 1.0f : 0.0f;
    controller->setThrottle(static_cast<float>(velocity));
    controller->setSteer(steerInput(steer_wheel.get()));
    controller->setBrake(held);
    controller->setHandbrake(held);
}

void SingleControl::PlayerManage() {
    GamePlayInfo* info = GamePlayInfo::instance.get();
    if (!info) return;
    player = info->player;
    vc = info->vehicle_controller;
    if (vc) vc->setEnabled(true);
    rigid_body = scene_data::required<vehicle_physics::RigidBodyPause>(*this, player.get(), "RigidBodyPause");
    bus_back = info->bus_back_part;
    using vehicle_physics::VehicleController;
    if (auto* back = scene_data::required<VehicleController>(*this, bus_back.get(), "VehicleController"))
        back->setEnabled(true);
    using vehicle_physics::KeyboardVehicleInput;
    if (auto* keys = scene_data::required<KeyboardVehicleInput>(*this, player.get(), "KeyboardVehicleInput"))
        keys->setEnabled(control_type != ControlType::Device_Control);
    StopInput(false);
}

// After a freeze the first pedal press is the driver taking the bus back: the brake lets go with it.
void SingleControl::VelocityInput(int value) {
    if (stop) {
        stop = false;
        brake = false;
    }
    velocity = value;
}

void SingleControl::HandBrake(bool value) {
    brake = value;
}

void SingleControl::HandBrake() {
    brake = !brake;
    showHandbrake(brake);
    if (!brake || !vc) return;
    const float speed = vc->forwardSpeed();
    if (speed >= kPressureBrakeSpeed || speed <= -kPressureBrakeSpeed) {
        if (auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager)) sound->PressureBrake();
    }
}

void SingleControl::StopInput(bool value) {
    velocity = 0;
    if (value) {
        stop = true;
        brake = true;
    }
    if (rigid_body) rigid_body->setPaused(value);
    pauseBackPart(value);
}

void SingleControl::showHandbrake(bool engaged) {
    auto* image = scene_data::assigned(*this, handbrake, "handbrake");
    const auto* sprite = scene_data::at(*this, handbrake_sprites, engaged ? kEngagedSprite : kReleasedSprite,
                                        "handbrake_sprites");
    if (image && sprite) image->sprite = *sprite;
}

void SingleControl::pauseBackPart(bool value) {
    DataStorage* storage = levelStorage(*this);
    if (!storage || storage->current_vehicle != kBusWithPausedBackPart) return;
    using vehicle_physics::RigidBodyPause;
    if (auto* pause = scene_data::required<RigidBodyPause>(*this, bus_back.get(), "RigidBodyPause"))
        pause->setPaused(value);
}

}  // namespace bus
