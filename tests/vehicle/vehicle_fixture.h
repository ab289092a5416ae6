/*
 * Builds a drivable bus level in code, so that tests need no scene file. openBusLevel() records
 * the chosen bus, opens the level through the base fixture and then adds ground, buses, markers,
 * camera and both schemes, leaving pointers to them in the protected members and registering the
 * camera, the schemes and the vehicle control with info. It runs no frame itself, so a test can
 * still change the scene before the first frame() activates anything. The accessors and settle()
 * rely on what it built.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/selection_store_handler.h"
#include "level/level_fixture.h"
#include "platform/controls/steering_wheel.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/vehicle_physics/articulated_vehicle.h"
#include "platform/vehicle_physics/follow_camera.h"
#include "platform/vehicle_physics/keyboard_vehicle_input.h"
#include "platform/vehicle_physics/rigid_body_pause.h"
#include "platform/vehicle_physics/vehicle_controller.h"
#include "vehicle/camera_control.h"
#include "vehicle/dual_control.h"
#include "vehicle/single_control.h"
#include "vehicle/vehicle_control.h"

namespace bustest {

using engine::Quat;
using engine::Vec3;
using vehicle_physics::KeyboardVehicleInput;
using vehicle_physics::RigidBodyPause;
using vehicle_physics::VehicleController;

// A level scene with the fleet: two articulated buses on a flat ground, inactive until chosen, three
// free-drive markers, the camera, and both control schemes disabled on their panels, as the level
// scene holds them. Each bus has a "CameraView" holder with two viewpoints; only bus 0 has a pause on
// its back part.
class VehicleFixture : public LevelFixture {
  protected:
    static constexpr int kBuses = 2;
    // Distance between bus origins along x. The bodies are 2.5 wide, so 17.5 stays clear between
    // them.
    static constexpr float kBusGap = 20;

    // The level as the player chose it; the first frame places the bus and hands it to the scheme.
    void openBusLevel(int level = 0, int mode = 0, int bus = 0) {
        // The selection is static and would outlive a test, so it is set on every call. It is not
        // checked against kBuses, which lets a test ask for a bus that does not exist.
        bus::SelectionStoreHandler::currentSelectedbus = bus;
        // The build helpers append to these lists; without clearing, a second call in one test
        // would leave players[0] referring to the previous level's bus.
        players.clear();
        spawns.clear();
        openLevel(level, mode);
        // Both panels start hidden, so a panel that is showing after the first frame was switched
        // on by the code under test.
        manager->single_control_UI->setActive(false);
        manager->dual_control_UI->setActive(false);
        world().build([&] {
            buildGround();
            // Buses come before buildSpawns(), which hands the filled players list to the vehicle
            // control.
            for (int i = 0; i < kBuses; ++i)
                buildBus(i);
            buildSpawns();
            buildCamera();
            buildSingle();
            buildDual();
        });
    }

    // Goes through storage, not the level's objects, so it can be called before openBusLevel() for
    // the mode to count from the first frame.
    void storeDrivingMode(bus::DrivingControl mode) { storage->DrivingMode(mode); }

    // The bus in use after the first frame, and its parts.
    engine::SceneObject& root(int bus) { return *players[static_cast<std::size_t>(bus)]; }
    // Children are found by creation order: buildBus() adds the front part first and the back part
    // second. Another child created ahead of them would break front() and back().
    engine::SceneObject& front(int bus) { return *root(bus).child(0); }
    engine::SceneObject& back(int bus) { return *root(bus).child(1); }
    VehicleController& frontVc(int bus) { return *front(bus).getComponent<VehicleController>(); }
    VehicleController& backVc(int bus) { return *back(bus).getComponent<VehicleController>(); }
    engine::RigidBody& body(int bus) { return *front(bus).getComponent<engine::RigidBody>(); }

    // Lets the springs of the bus in use take its weight, held by the scheme's brakes.
    void settle() {
        // The enabled scheme decides which brake is used, so the first frame must have run. The
        // brake is let go after 90 frames, leaving the bus free to drive.
        if (dual->enabled()) {
            dual->Brake(1);
            frames(90);
            dual->Brake(0);
        } else {
            single->HandBrake(true);
            frames(90);
            single->HandBrake(false);
        }
    }

    // Set by the build helpers: null until openBusLevel() runs, and pointing into the level it
    // opened last.
    bus::VehicleControl* vehicleControl = nullptr;
    bus::SingleControl* single = nullptr;
    bus::DualControl* dual = nullptr;
    bus::CameraControl* cameraControl = nullptr;
    vehicle_physics::FollowCamera* follow = nullptr;
    engine::Image* handbrakeImage = nullptr;
    engine::Image* gearImage = nullptr;
    engine::Image* raceImage = nullptr;
    engine::Slider* gearSlider = nullptr;
    controls::SteeringWheel* singleWheel = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> players;
    std::vector<engine::Ref<engine::SceneObject>> spawns;

  private:
    // Position is relative to the part that carries the wheel; part() adds the height, which is
    // the same for all wheels.
    struct Wheel {
        float x, z;
        bool steered, driven;
    };

    void buildGround() {
        auto& ground = object("Ground");
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0, just under the
        // buses and markers at 0.05.
        ground.setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>()->size = {4000, 1, 4000};
    }

    // Bus i stands at x = 20 i, facing +z.
    void buildBus(int i) {
        auto& busRoot = object("Bus" + std::to_string(i));
        busRoot.setActive(false);
        busRoot.setPosition({kBusGap * static_cast<float>(i), 0.05f, 0});
        // The front pair steers and the rear pair drives. The back part below has steered wheels
        // only, so it is pulled along through the joint.
        auto& proper = part(busRoot, "Bus", {0, 0, 0}, 8000, 9,
                            {{-1.1f, 3.0f, true, false},
                             {1.1f, 3.0f, true, false},
                             {-1.1f, -2.5f, false, true},
                             {1.1f, -2.5f, false, true}});
        proper.addComponent<RigidBodyPause>();
        auto& views = object("CameraView", &proper);
        object("Driver", &views).setLocalPosition({0, 2.5f, 4});
        object("Door", &views).setLocalPosition({4, 3, 0});
        auto& rear = part(busRoot, "BackPart", {0, 0, -9.5f}, 5000, 8,
                          {{-1.1f, -2.0f, true, false}, {1.1f, -2.0f, true, false}});
        if (i == 0) rear.addComponent<RigidBodyPause>();
        auto* joint = busRoot.addComponent<vehicle_physics::ArticulatedVehicle>();
        joint->front = proper;
        joint->back = rear;
        // Middle of the gap between the bodies: the front box is 9 long and ends at z = -4.5, and
        // the back one, 8 long about -9.5, begins at -5.5.
        joint->jointPoint = {0, 1.0f, -5.0f};
        players.emplace_back(busRoot);
    }

    engine::SceneObject& part(engine::SceneObject& parent, const char* name, Vec3 at, float mass,
                              float length, std::initializer_list<Wheel> wheels) {
        auto& o = object(name, &parent);
        o.setLocalPosition(at);
        auto* rigid = o.addComponent<engine::RigidBody>();
        rigid->mass = mass;
        // Well below the middle of the box at 1.9, which makes the tall body harder to tip over in
        // a turn.
        rigid->centerOfMass = {0, 1.0f, 0};
        auto* box = o.addComponent<engine::BoxCollider>();
        // With a height of 2.4 the box spans y = 0.7 to 3.1, so its underside stays off the ground
        // and the wheels carry the part.
        box->center = {0, 1.9f, 0};
        box->size = {2.5f, 2.4f, length};
        auto* controller = o.addComponent<VehicleController>();
        for (const Wheel& w : wheels) {
            vehicle_physics::WheelSetup setup;
            setup.position = {w.x, 0.9f, w.z};
            setup.radius = 0.5f;
            setup.suspensionRest = 0.35f;
            setup.steered = w.steered;
            setup.driven = w.driven;
            // The handbrake acts on the driven wheels alone, so the back part, which has none,
            // gets no handbraked wheel.
            setup.handbraked = w.driven;
            controller->wheels.push_back(setup);
        }
        // Starts disabled, so a test that finds the controller enabled knows that activation did
        // it.
        controller->setEnabled(false);
        o.addComponent<KeyboardVehicleInput>();
        o.addComponent<controls::SteeringWheel>();
        return o;
    }

    void buildSpawns() {
        for (int i = 0; i < 3; ++i) {
            auto& marker = object("Spawn" + std::to_string(i));
            // Each marker has its own place and heading, so either tells which one was used:
            // marker 0 is at x = 100 turned by 30 degrees, marker 2 at x = 300 turned by 90.
            marker.setPose({100.0f * static_cast<float>(i + 1), 0.05f, 50},
                           Quat::euler(0, 30.0f * (i + 1), 0));
            spawns.emplace_back(marker);
        }
        auto& o = object("VehicleControl");
        vehicleControl = o.addComponent<bus::VehicleControl>();
        vehicleControl->players = players;
        vehicleControl->free_mode_position = spawns;
        info->vehicle_control = vehicleControl;
    }

    void buildCamera() {
        auto& camera = object("Camera");
        camera.setPosition({0, 10, -30});
        follow = camera.addComponent<vehicle_physics::FollowCamera>();
        cameraControl = camera.addComponent<bus::CameraControl>();
        // One entry per bus, in the order of players; the values differ so that a test can tell
        // whose entry was applied.
        cameraControl->camera_view_info = {{4, 14}, {6, 20}};
        auto& caption = object("FreeCamText", canvas);
        caption.setActive(false);
        cameraControl->free_cam_text = caption;
        info->camera_control = cameraControl;
    }

    void buildSingle() {
        auto& panel = *manager->single_control_UI;
        auto& o = object("SingleScheme", &panel);
        single = o.addComponent<bus::SingleControl>();
        singleWheel = o.addComponent<controls::SteeringWheel>();
        single->setEnabled(false);
        handbrakeImage = object("Handbrake", &o).addComponent<engine::Image>();
        // Matches neither of the scheme's two handbrake sprites, so a test can see whether the
        // scheme has replaced the image.
        handbrakeImage->sprite = {"handbrake-scene"};
        single->handbrake = handbrakeImage;
        single->handbrake_sprites = {{"handbrake-off"}, {"handbrake-on"}};
        info->single_controls = single;
    }

    // Gears 0 (reverse) to 4, with top speeds 1, 5, 10, 15 and 45.
    void buildDual() {
        auto& panel = *manager->dual_control_UI;
        auto& o = object("DualScheme", &panel);
        dual = o.addComponent<bus::DualControl>();
        dual->setEnabled(false);
        gearSlider = object("GearSlider", &o).addComponent<engine::Slider>();
        gearSlider->minValue = 0;
        gearSlider->maxValue = 4;
        gearSlider->wholeNumbers = true;
        gearSlider->setValueWithoutNotify(1);
        // The slider's value is not passed on. The lambda captures the fixture and looks up dual
        // when it is called.
        gearSlider->addListener([this](float) { dual->GearUpdate(); });
        gearImage = object("Gear", &o).addComponent<engine::Image>();
        raceImage = object("Race", &o).addComponent<engine::Image>();
        dual->gear_slider = gearSlider;
        dual->gear_image = gearImage;
        dual->race_image = raceImage;
        // Sprites and shift values are parallel lists with one entry per slider stop: stop 2 goes
        // with "gear-2" and 10. Adding a gear means extending both and raising maxValue.
        dual->gear_sprites = {{"gear-R"}, {"gear-1"}, {"gear-2"}, {"gear-3"}, {"gear-4"}};
        dual->gear_shift_values = {1, 5, 10, 15, 45};
        dual->race_sprites = {{"race-off"}, {"race-on"}};
        info->dual_controls = dual;
    }
};

}  // namespace bustest
