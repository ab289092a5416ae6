#include "platform/vehicle_physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_pose.h"
#include "platform/engine/physics/physics_proxy.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/vehicle_physics/raycast_vehicle.h"
#include "platform/vehicle_physics/wheel_raycaster.h"

namespace vehicle_physics {

using engine::Vec3;

namespace {

// A held vehicle slower than this is at rest and is kept there.
constexpr float kHoldSpeed = 0.3f;    // m/s across the ground.
constexpr float kHoldYawRate = 0.1f;  // rad/s about the vertical.
// Bullet's own thresholds (0.8 m/s) would put a bus crawling into a bay to sleep, dead still. Lower
// than these it may sleep; a body at rest on its springs still shows the impulse that holds it up
// against the next step's gravity (g times the step, 0.16 m/s), so the speed must be above that.
constexpr float kSleepSpeed = 0.25f;        // m/s
constexpr float kSleepTurn = 0.1f;          // rad/s
constexpr float kMaxSuspensionLoad = 6.0f;  // Per wheel, in multiples of the vehicle's weight.
constexpr float kGravity = 9.81f;

float clampedInput(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

float massOf(const btRigidBody& body) {
    return body.getInvMass() > 0 ? float(1 / body.getInvMass()) : 0.0f;
}

}  // namespace

struct WheelCommand {
    float engineForce = 0;  // N
    float brakeForce = 0;   // N
    float steering = 0;     // Radians, positive to the right.
};

// The controller's presence in the dynamics world: a Bullet action that carries the wheels' commands
// out in each physics step, after the solver has moved the bodies.
struct VehicleController::Impl : public btActionInterface {
    explicit Impl(VehicleController& o) : owner(o) {}

    void updateAction(btCollisionWorld* world, btScalar step) override;
    void debugDraw(btIDebugDraw*) override {}

    void build(btCollisionWorld& world, btRigidBody& body);
    // The data checked and the body found, once.
    bool ready();
    void command(float drive, float braking, float handbraking, float steer);
    // No drive, every brake on, the wheels left where they point.
    void holdBrakes();
    void holdStill(btRigidBody& body) const;
    // Whether a part jointed to this one is held by its brakes or frozen: a back part on free wheels
    // would otherwise roll and drag a parked front along.
    static bool towedByStillPart(btRigidBody& body);
    // How far below and around the chassis the wheels' rays may reach.
    btScalar wheelReach() const;

    VehicleController& owner;
    engine::Ref<engine::RigidBody> rigidBody;
    engine::PhysicsWorld* physics = nullptr;  // Where this action was added.
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<RaycastVehicle> vehicle;
    std::vector<WheelCommand> commands;  // Written in the fixed update.
    float steering = 0;                  // Of the steered wheels, radians.
    bool holding = false;                // Brakes on and no drive.
    bool checked = false;
    bool valid = false;
    int onGround = 0;
};

void WheelSetup::describe(engine::RecordBuilder<WheelSetup>& r) {
    r.name("WheelSetup")
        .field("position", &WheelSetup::position)
        .field("radius", &WheelSetup::radius)
        .field("suspensionRest", &WheelSetup::suspensionRest)
        .field("steered", &WheelSetup::steered)
        .field("driven", &WheelSetup::driven)
        .field("handbraked", &WheelSetup::handbraked);
}

void VehicleController::describe(engine::TypeBuilder<VehicleController>& t) {
    t.name("VehicleController")
        .field("wheels", &VehicleController::wheels)
        .field("enginePower", &VehicleController::enginePower)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("handbrakeForce", &VehicleController::handbrakeForce)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("maxForwardSpeed", &VehicleController::maxForwardSpeed)
        .field("reverseSpeedLimit", &VehicleController::reverseSpeedLimit)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("frictionSlip", &VehicleController::frictionSlip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("throttle", &VehicleController::throttle)
        .field("steer", &VehicleController::steer)
        .field("brake", &VehicleController::brake)
        .field("handbrake", &VehicleController::handbrake);
}

VehicleController::VehicleController() : impl_(std::make_unique<Impl>(*this)) {}

VehicleController::~VehicleController() = default;

void VehicleController::setThrottle(float value) {
    throttle = clampedInput(value, -1, 1);
}
void VehicleController::setSteer(float value) {
    steer = clampedInput(value, -1, 1);
}
void VehicleController::setBrake(float value) {
    brake = clampedInput(value, 0, 1);
}
void VehicleController::setHandbrake(float value) {
    handbrake = clampedInput(value, 0, 1);
}

float VehicleController::forwardSpeed() const {
    engine::RigidBody* rb = impl_->rigidBody ? impl_->rigidBody.get() : getComponent<engine::RigidBody>();
    const btRigidBody* body = rb ? rb->body() : nullptr;
    if (!body) return 0;
    return float(body->getLinearVelocity().dot(body->getWorldTransform().getBasis().getColumn(2)));
}

int VehicleController::wheelsOnGround() const {
    return impl_->onGround;
}

bool VehicleController::validate() {
    auto complain = [&](const std::string& field, const std::string& problem) {
        log().error(object().path() + ": VehicleController." + field + " " + problem);
    };
    bool usable = true;
    if (wheels.empty()) {
        complain("wheels", "is empty: the vehicle has nothing to stand on");
        usable = false;
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        std::string at = "wheels[" + std::to_string(i) + "]";
        if (!(wheels[i].radius > 0)) {
            complain(at + ".radius", "must be above 0");
            usable = false;
        }
        if (!(wheels[i].suspensionRest >= 0)) {
            complain(at + ".suspensionRest", "cannot be negative");
            usable = false;
        }
    }
    if (!impl_->rigidBody) {
        complain("wheels", "need a RigidBody on the same object to carry");
        usable = false;
    }

    auto notBelowZero = [&](float& value, const char* field) {
        if (value >= 0) return;
        complain(field, "cannot be negative, using 0");
        value = 0;
    };
    notBelowZero(enginePower, "enginePower");
    notBelowZero(brakeForce, "brakeForce");
    notBelowZero(handbrakeForce, "handbrakeForce");
    notBelowZero(maxForwardSpeed, "maxForwardSpeed");
    notBelowZero(reverseSpeedLimit, "reverseSpeedLimit");
    notBelowZero(suspensionStiffness, "suspensionStiffness");
    notBelowZero(suspensionDamping, "suspensionDamping");
    notBelowZero(frictionSlip, "frictionSlip");
    if (!(maxSteerAngle >= 0 && maxSteerAngle < 90)) {
        complain("maxSteerAngle", "must lie in [0, 90), using 35");
        maxSteerAngle = 35;
    }
    rollInfluence = clampedInput(rollInfluence, 0, 1);
    return usable;
}

void VehicleController::awake() {
    impl_->physics = &engine().system<engine::PhysicsWorld>();
    impl_->physics->dynamics().addAction(impl_.get());
}

bool VehicleController::Impl::ready() {
    // Checked at first use, not at creation: code that builds a vehicle fills in its wheels and adds
    // its body after adding the controller.
    if (!checked) {
        checked = true;
        rigidBody = owner.getComponent<engine::RigidBody>();
        valid = owner.validate();
        if (valid) holdBrakes();
    }
    return valid;
}

void VehicleController::onDestroy() {
    if (impl_->physics && engine().findSystem<engine::PhysicsWorld>() == impl_->physics) {
        impl_->physics->dynamics().removeAction(impl_.get());
    }
    impl_->physics = nullptr;
    impl_->vehicle.reset();
}

void VehicleController::fixedUpdate() {
    Impl& impl = *impl_;
    engine::RigidBody* rb = impl.ready() ? impl.rigidBody.get() : nullptr;
    if (!rb) return;

    const float dt = engine().time().deltaTime();
    const float mass = massOf(*rb->body());
    const float speed = forwardSpeed();
    float drive = clampedInput(throttle, -1, 1) * enginePower;
    // The most the engine may add in one step without passing the limit, were this body alone to move.
    if (drive > 0) drive = std::min(drive, std::max(0.0f, maxForwardSpeed - speed) * mass / dt);
    if (drive < 0) drive = std::max(drive, -std::max(0.0f, reverseSpeedLimit + speed) * mass / dt);

    impl.command(drive, clampedInput(brake, 0, 1) * brakeForce,
                 clampedInput(handbrake, 0, 1) * handbrakeForce,
                 clampedInput(steer, -1, 1) * maxSteerAngle * engine::Quat::kDegToRad);
}

void VehicleController::Impl::command(float drive, float braking, float handbraking, float steer) {
    const auto& wheels = owner.wheels;
    auto count = [&](bool WheelSetup::*flag) {
        return float(
            std::count_if(wheels.begin(), wheels.end(), [&](const WheelSetup& w) { return w.*flag; }));
    };
    const float driven = count(&WheelSetup::driven);
    const float handbraked = count(&WheelSetup::handbraked);
    commands.resize(wheels.size());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelSetup& setup = wheels[i];
        WheelCommand& c = commands[i];
        c.brakeForce = braking / float(wheels.size()) + (setup.handbraked ? handbraking / handbraked : 0.0f);
        // A braked wheel is not driven as well: the brake would only fight the engine.
        c.engineForce = setup.driven && c.brakeForce == 0 ? drive / driven : 0.0f;
        c.steering = setup.steered ? steer : 0.0f;
    }
    holding = drive == 0 && (braking > 0 || handbraking > 0);
    steering = steer;
}

void VehicleController::Impl::holdBrakes() {
    command(0, owner.brakeForce, owner.handbrakeForce, steering);
}

void VehicleController::Impl::build(btCollisionWorld& world, btRigidBody& body) {
    vehicle.reset();
    raycaster = std::make_unique<WheelRaycaster>(world, body);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = owner.suspensionStiffness;
    tuning.m_suspensionCompression = owner.suspensionDamping;
    tuning.m_suspensionDamping = owner.suspensionDamping;
    tuning.m_frictionSlip = owner.frictionSlip;
    tuning.m_maxSuspensionForce = massOf(body) * kGravity * kMaxSuspensionLoad;
    vehicle = std::make_unique<RaycastVehicle>(tuning, &body, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    body.setSleepingThresholds(kSleepSpeed, kSleepTurn);

    // Wheels are given in the object's space; the body's frame may sit elsewhere (its centre of mass).
    engine::WorldPose pose = engine::worldPoseOf(owner.object());
    btTransform toBody = body.getCenterOfMassTransform().inverse();
    btVector3 down = toBody.getBasis() * engine::toBullet(pose.rotation * -Vec3::up());
    btVector3 axle = toBody.getBasis() * engine::toBullet(pose.rotation * -Vec3::right());
    for (const WheelSetup& setup : owner.wheels) {
        tuning.m_maxSuspensionTravelCm = setup.suspensionRest * 100;
        btVector3 mount = toBody * engine::toBullet(pose.transformPoint(setup.position));
        btWheelInfo& wheel =
            vehicle->addWheel(mount, down, axle, setup.suspensionRest, setup.radius, tuning, setup.steered);
        wheel.m_rollInfluence = owner.rollInfluence;
    }
    vehicle->resetSuspension();
}

btScalar VehicleController::Impl::wheelReach() const {
    btScalar reach = 0;
    for (const WheelSetup& setup : owner.wheels)
        reach = std::max(reach, btScalar(setup.suspensionRest + setup.radius));
    // Mounts below the chassis, and a wheel's full travel, still fall within this.
    return reach + 1;
}

void VehicleController::Impl::updateAction(btCollisionWorld* world, btScalar step) {
    engine::RigidBody* rb = ready() ? rigidBody.get() : nullptr;
    btRigidBody* body = rb && rb->inWorld() ? rb->body() : nullptr;
    // A paused (kinematic) body has no mass for the springs to carry: Bullet's vehicle would divide by it.
    if (!body || body->isStaticOrKinematicObject() || body->getInvMass() <= 0) {
        onGround = 0;
        return;
    }
    if (!vehicle || vehicle->getRigidBody() != body) build(*world, *body);
    if (!owner.isActiveAndEnabled()) holdBrakes();

    bool driving = std::any_of(commands.begin(), commands.end(),
                               [](const WheelCommand& c) { return c.engineForce != 0; });
    if (!body->isActive()) {
        // Asleep at rest stays asleep; a driven one wakes, since impulses alone do not wake a body.
        if (!driving) return;
        body->activate();
    }
    for (int i = 0; i < vehicle->getNumWheels() && std::size_t(i) < commands.size(); ++i) {
        vehicle->applyEngineForce(commands[std::size_t(i)].engineForce, i);
        vehicle->setBrake(commands[std::size_t(i)].brakeForce * step, i);
        vehicle->setSteeringValue(commands[std::size_t(i)].steering, i);
    }
    raycaster->beginStep(wheelReach());
    vehicle->updateVehicle(step);
    raycaster->endStep();

    onGround = 0;
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        if (vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++onGround;
    }
    if (!driving && (holding || towedByStillPart(*body)) && onGround == vehicle->getNumWheels())
        holdStill(*body);
}

bool VehicleController::Impl::towedByStillPart(btRigidBody& body) {
    for (int i = 0; i < body.getNumConstraintRefs(); ++i) {
        const btTypedConstraint& joint = *body.getConstraintRef(i);
        const btRigidBody& other =
            &joint.getRigidBodyA() == &body ? joint.getRigidBodyB() : joint.getRigidBodyA();
        if (other.isStaticOrKinematicObject()) return true;
        const engine::PhysicsProxy* proxy = engine::PhysicsWorld::proxyOf(&other);
        const VehicleController* partner =
            proxy && proxy->body ? proxy->body->getComponent<VehicleController>() : nullptr;
        if (partner && partner->impl_->holding) return true;
    }
    return false;
}

void VehicleController::Impl::holdStill(btRigidBody& body) const {
    // The tyres' side grip takes out only part of a sideways slip each step and the brakes leave a
    // remainder, so a parked vehicle would creep; below walking pace that remainder is taken out whole.
    // Vertical motion is left to the springs, which settle by themselves.
    btVector3 up = btVector3(0, 1, 0);
    btVector3 v = body.getLinearVelocity();
    btVector3 across = v - up * v.dot(up);
    if (across.length() < kHoldSpeed) body.setLinearVelocity(v - across);
    btVector3 w = body.getAngularVelocity();
    btVector3 yaw = up * w.dot(up);
    if (yaw.length() < kHoldYawRate) body.setAngularVelocity(w - yaw);
}

}  // namespace vehicle_physics
