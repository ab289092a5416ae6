#include "vehicle/dual_control.h"

#include <algorithm>

#include "level/game_play_info.h"
#include "platform/vehicle_physics/keyboard_vehicle_input.h"
#include "progress/scene_data.h"
#include "vehicle/steering.h"

namespace bus {

namespace {

constexpr int kRaceReleased = 0;
constexpr int kRaceLatched = 1;

}  // namespace

void DualControl::describe(engine::TypeBuilder<DualControl>& t) {
    t.name("DualControl")
        .field("control_type", &DualControl::control_type)
        .field("gear_slider", &DualControl::gear_slider)
        .field("gear_image", &DualControl::gear_image)
        .field("gear_sprites", &DualControl::gear_sprites)
        .field("gear_shift_values", &DualControl::gear_shift_values)
        .field("race_image", &DualControl::race_image)
        .field("race_sprites", &DualControl::race_sprites)
        .field("player", &DualControl::player)
        .field("bus_back_part", &DualControl::bus_back_part)
        .field("vc", &DualControl::vc)
        .field("steer_wheel", &DualControl::steer_wheel)
        .field("back_part_vc", &DualControl::back_part_vc)
        .field("back_part_steer", &DualControl::back_part_steer)
        .field("velocity", &DualControl::velocity)
        .field("brake", &DualControl::brake)
        .field("handbrake", &DualControl::handbrake)
        .field("gear", &DualControl::gear)
        .field("race", &DualControl::race)
        .field("previous_speed", &DualControl::previous_speed)
        .op("PlayerManage", &DualControl::PlayerManage)
        .op("VelocityInput", &DualControl::VelocityInput)
        .op("Brake", &DualControl::Brake)
        .op("GearUpdate", &DualControl::GearUpdate)
        .op("StopInput", &DualControl::StopInput)
        .op("GearCheck", &DualControl::GearCheck);
}

void DualControl::start() {
    control_type = ControlType::Device_Control;
}

void DualControl::update() {
    vehicle_physics::VehicleController* controller = vc.get();
    if (!controller) return;
    controller->setThrottle(static_cast<float>(velocity));
    controller->setSteer(steerInput(steer_wheel.get()));
    controller->setBrake(brake);
    controller->setHandbrake(handbrake ? 1.0f : 0.0f);
    if (control_type == ControlType::Device_Control && back_part_vc)
        back_part_vc->setSteer(steerInput(back_part_steer.get()));
}

void DualControl::PlayerManage() {
    GamePlayInfo* info = GamePlayInfo::instance.get();
    if (!info) return;
    player = info->player;
    vc = info->vehicle_controller;
    // The wheel the player turns is the panel's, when the scene hands it over; a bus may carry its own.
    if (!steer_wheel)
        steer_wheel = scene_data::required<controls::SteeringWheel>(*this, player.get(), "SteeringWheel");
    if (vc) {
        vc->setEnabled(true);
        vc->maxForwardSpeed = kMaxForwardSpeed;
    }
    BackPartConfiguration();
    callRepeating("GearCheck", kFirstGearCheck, kGearCheckPeriod);
    Brake(0);
    handbrake = false;
}

// Gears 0 and below drive backwards.
void DualControl::VelocityInput() {
    race = true;
    showRace(kRaceLatched);
    velocity = gear <= 0 ? -1 : 1;
}

// The latch is let go before the gear display is refreshed: the slider calls GearUpdate back, which
// would otherwise see the accelerator still held in first and open the throttle again.
void DualControl::Brake(int value) {
    brake = static_cast<float>(value);
    if (race) {
        race = false;
        showRace(kRaceReleased);
        velocity = 0;
        if (gear == 0 || gear == 2) {
            gear = 1;
            GearCommonTask();
        }
    }
    if (gear == 2 && speed() < kSecondGearMinimum) {
        gear = 1;
        GearCommonTask();
    }
}

// One gear per change, whatever the drag did: the slider then snaps back to the gear.
void DualControl::GearUpdate() {
    auto* slider = scene_data::assigned(*this, gear_slider, "gear_slider");
    if (!slider) return;
    const float asked = slider->value();
    if (asked > static_cast<float>(gear)) {
        if (static_cast<float>(gear) < slider->maxValue) ++gear;
    } else if (asked < static_cast<float>(gear)) {
        if (static_cast<float>(gear) > slider->minValue) --gear;
        if (static_cast<float>(gear) == slider->minValue && velocity != 0) velocity = -1;
    }
    GearCommonTask();
    if (gear == 1 && race) VelocityInput();
}

void DualControl::StopInput(bool value) {
    Brake(value ? 1 : 0);
    handbrake = value;
}

void DualControl::BackPartConfiguration() {
    GamePlayInfo* info = GamePlayInfo::instance.get();
    if (!info) return;
    bus_back_part = info->bus_back_part;
    engine::SceneObject* back = bus_back_part.get();
    using vehicle_physics::KeyboardVehicleInput;
    using vehicle_physics::VehicleController;
    back_part_vc = scene_data::required<VehicleController>(*this, back, "VehicleController");
    if (back_part_vc) back_part_vc->setEnabled(true);
    // The player's wheel turns the bus proper only; a back part steers by a wheel of its own, if it has one.
    back_part_steer = back ? back->getComponent<controls::SteeringWheel>() : nullptr;
    if (auto* keys = scene_data::required<KeyboardVehicleInput>(*this, back, "KeyboardVehicleInput"))
        keys->setEnabled(control_type != ControlType::Device_Control);
}

void DualControl::GearCheck() {
    const float s = speed();
    shiftUp(s);
    if (s > 0 && s < previous_speed && gear >= 1) shiftDownTo(s);
    previous_speed = s;
}

void DualControl::GearCommonTask() {
    if (gear_slider) gear_slider->setValue(static_cast<float>(gear));
    auto* image = scene_data::assigned(*this, gear_image, "gear_image");
    const auto* sprite = scene_data::at(*this, gear_sprites, gear, "gear_sprites");
    if (image && sprite) image->sprite = *sprite;
}

void DualControl::showRace(int sprite) {
    auto* image = scene_data::assigned(*this, race_image, "race_image");
    const auto* look = scene_data::at(*this, race_sprites, sprite, "race_sprites");
    if (image && look) image->sprite = *look;
}

// At most one gear per run; past the last gear's top speed the bus stays in its last gear.
void DualControl::shiftUp(float s) {
    const float* top = scene_data::at(*this, gear_shift_values, gear, "gear_shift_values");
    if (!top || !(s > *top) || gear >= topGear()) return;
    ++gear;
    GearCommonTask();
}

// Down to the lowest forward gear whose top speed is still above the bus's, however many gears that is.
void DualControl::shiftDownTo(float s) {
    for (int i = 1; i <= topGear(); ++i) {
        if (s < gear_shift_values[static_cast<std::size_t>(i)]) {
            gear = i;
            GearCommonTask();
            return;
        }
    }
}

// The highest gear both the speed table and the gear pictures know.
int DualControl::topGear() const {
    return static_cast<int>(std::min(gear_shift_values.size(), gear_sprites.size())) - 1;
}

float DualControl::speed() const {
    return vc ? vc->forwardSpeed() : 0;
}

}  // namespace bus
