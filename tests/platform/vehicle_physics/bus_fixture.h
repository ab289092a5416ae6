#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/vehicle_physics/articulated_vehicle.h"
#include "platform/vehicle_physics/rigid_body_pause.h"
#include "platform/vehicle_physics/vehicle_controller.h"

namespace vehicletest {

using engine::Quat;
using engine::Vec3;
using vehicle_physics::ArticulatedVehicle;
using vehicle_physics::RigidBodyPause;
using vehicle_physics::VehicleController;
using vehicle_physics::WheelSetup;

// Heading on the ground, degrees, growing as the object turns right.
inline float headingOf(const engine::SceneObject& o) {
    Vec3 f = o.forward();
    return std::atan2(f.x, f.z) * Quat::kRadToDeg;
}

// A flat static ground and an articulated bus on it, built as a scene would build them: the front
// with steered front wheels and driven, handbraked rear wheels; the back part on two undriven wheels
// that it can steer, hinged to the front behind its rear overhang. The bus faces +z from the origin,
// up the slope when there is one.
class BusFixture : public enginetest::EngineFixture {
  protected:
    static constexpr float kMaxSpeed = 15;
    static constexpr float kReverseLimit = 5;
    static constexpr Vec3 kJoint{0, 1.0f, -5.0f};

    explicit BusFixture(float slopeDegrees = 0) {
        engine.world().build([&] {
            auto& ground = object("Ground");
            ground.setPosition({0, -0.5f, 0});
            ground.setEulerAngles({-slopeDegrees, 0, 0});
            ground.addComponent<engine::BoxCollider>()->size = {4000, 1, 4000};

            bus = &object("Bus");
            bus->setPose({0, 0.05f, 0}, Quat::euler(-slopeDegrees, 0, 0));
            front = &part("Front", {0, 0, 0}, 8000, 9,
                          {{-1.1f, 0.9f, 3.0f, true, false, false},
                           {1.1f, 0.9f, 3.0f, true, false, false},
                           {-1.1f, 0.9f, -2.5f, false, true, true},
                           {1.1f, 0.9f, -2.5f, false, true, true}});
            back = &part("Back", {0, 0, -9.5f}, 5000, 8,
                         {{-1.1f, 0.9f, -2.0f, true, false, false}, {1.1f, 0.9f, -2.0f, true, false, false}});
            joint = bus->addComponent<ArticulatedVehicle>();
            joint->front = front;
            joint->back = back;
            joint->jointPoint = kJoint;
            joint->maxBendAngle = 40;
        });
        vc = front->getComponent<VehicleController>();
        backVc = back->getComponent<VehicleController>();
        settle();
    }

    struct Wheel {
        float x, y, z;
        bool steered, driven, handbraked;
    };

    engine::SceneObject& part(const char* name, Vec3 at, float mass, float length,
                              std::initializer_list<Wheel> wheels) {
        auto& o = object(name, bus);
        o.setLocalPosition(at);
        auto* body = o.addComponent<engine::RigidBody>();
        body->mass = mass;
        body->centerOfMass = {0, 1.0f, 0};
        auto* box = o.addComponent<engine::BoxCollider>();
        box->center = {0, 1.9f, 0};
        box->size = {2.5f, 2.4f, length};
        auto* controller = o.addComponent<VehicleController>();
        for (const Wheel& w : wheels) {
            WheelSetup setup;
            setup.position = {w.x, w.y, w.z};
            setup.radius = 0.5f;
            setup.suspensionRest = 0.35f;
            setup.steered = w.steered;
            setup.driven = w.driven;
            setup.handbraked = w.handbraked;
            controller->wheels.push_back(setup);
        }
        controller->maxForwardSpeed = kMaxSpeed;
        controller->reverseSpeedLimit = kReverseLimit;
        return o;
    }

    // Lets the springs take the weight before a test starts measuring.
    void settle() {
        vc->setHandbrake(1);
        frames(120);
        vc->setHandbrake(0);
    }

    static int seconds(float s) { return int(s * 60); }

    // Drives on until the bus makes `speed`; false when it has not within half a minute.
    bool reach(float speed, float throttle = 1) {
        vc->setThrottle(throttle);
        for (int i = 0; i < seconds(30); ++i) {
            if (vc->forwardSpeed() >= speed) return true;
            frame();
        }
        return false;
    }

    // Largest distance either part strays from where it stood, over `frameCount` frames.
    float wanderOver(int frameCount) {
        Vec3 frontAt = front->position(), backAt = back->position();
        float worst = 0;
        for (int i = 0; i < frameCount; ++i) {
            frame();
            worst = std::max({worst, Vec3::distance(front->position(), frontAt),
                              Vec3::distance(back->position(), backAt)});
        }
        return worst;
    }

    // Where the joint is as the back part carries it, and as the front does.
    Vec3 jointOnBack() const { return back->transformPoint(jointOnBackLocal); }
    Vec3 jointOnFront() const { return front->transformPoint(kJoint); }

    engine::SceneObject* bus = nullptr;
    engine::SceneObject* front = nullptr;
    engine::SceneObject* back = nullptr;
    ArticulatedVehicle* joint = nullptr;
    VehicleController* vc = nullptr;
    VehicleController* backVc = nullptr;
    Vec3 jointOnBackLocal{0, 1.0f, 4.5f};
};

}  // namespace vehicletest
