#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace vehicle_physics {

// One wheel of a vehicle, placed in its object's local space (x right, y up, z forward).
struct WheelSetup {
    static void describe(engine::RecordBuilder<WheelSetup>& r);

    engine::Vec3 position;        // Where the suspension is mounted.
    float radius = 0.5f;          // Metres.
    float suspensionRest = 0.3f;  // Metres of spring below the mount at rest length.
    bool steered = false;
    bool driven = false;
    bool handbraked = false;
};

// Drives the rigid body of its object as a vehicle on raycast wheels. Game code writes the inputs
// every frame; they act in the fixed steps, on scaled time. Forces are totals for the vehicle, shared
// by the wheels they act on. While the component is disabled the vehicle still stands on its wheels,
// but gets no drive and keeps its brakes on.
class VehicleController : public engine::Component {
  public:
    VehicleController();
    ~VehicleController() override;

    static void describe(engine::TypeBuilder<VehicleController>& t);

    // Inputs. The setters clamp; values written straight into the fields are clamped when applied.
    float throttle = 0;   // -1..1, negative drives backwards.
    float steer = 0;      // -1..1, positive turns right.
    float brake = 0;      // 0..1, every wheel.
    float handbrake = 0;  // 0..1, the handbraked wheels.
    void setThrottle(float value);
    void setSteer(float value);
    void setBrake(float value);
    void setHandbrake(float value);

    std::vector<WheelSetup> wheels;
    float enginePower = 30000;       // N at full throttle.
    float brakeForce = 80000;        // N at full brake.
    float handbrakeForce = 80000;    // N at full handbrake.
    float maxSteerAngle = 35;        // Degrees.
    float maxForwardSpeed = 25;      // m/s; the drive is cut before the engine would pass it.
    float reverseSpeedLimit = 6;     // m/s backwards, likewise.
    float suspensionStiffness = 60;  // Spring rate per kilogram of vehicle mass, N/m/kg.
    float suspensionDamping = 4;     // Per kilogram, N s/m/kg.
    float frictionSlip = 1.2f;       // Tyre grip: the friction coefficient against the ground.
    float rollInfluence = 0.1f;      // 0..1: how much cornering forces roll the body.

    // Metres per second along the body's forward axis; negative when it moves backwards.
    float forwardSpeed() const;
    // Wheels whose ray found ground in the last physics step.
    int wheelsOnGround() const;

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;

  private:
    struct Impl;
    bool validate();

    std::unique_ptr<Impl> impl_;
};

}  // namespace vehicle_physics
