/*
 * Works out tyre friction for Bullet's raycast vehicle, limiting each wheel's forward and sideways
 * impulses together by its grip. updateFriction() computes the impulses of the wheels into
 * contacts_ and then has applyImpulses() put them on the bodies. rollingImpulse() supplies the
 * braking impulse for wheels without engine force.
 */
#include "platform/vehicle_physics/raycast_vehicle.h"

#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/vehicle_physics/wheel_grip.h"

namespace vehicle_physics {

namespace {

btRigidBody* groundOf(const btWheelInfo& wheel) {
    return static_cast<btRigidBody*>(wheel.m_raycastInfo.m_groundObject);
}

}  // namespace

void RaycastVehicle::updateFriction(btScalar timeStep) {
    const int count = getNumWheels();
    contacts_.resize(count);
    int onGround = 0;
    // Counted beforehand because rollingImpulse() divides by the total, which has to be known at
    // the first wheel already.
    for (int i = 0; i < count; ++i) {
        if (groundOf(m_wheelInfo[i])) ++onGround;
    }

    btRigidBody& chassis = *getRigidBody();
    for (int i = 0; i < count; ++i) {
        btWheelInfo& wheel = m_wheelInfo[i];
        WheelContact& c = contacts_[i];
        // Reset so that last step's impulses do not linger on a wheel that is skipped below.
        c = WheelContact{};
        wheel.m_skidInfo = 1;
        btRigidBody* ground = groundOf(wheel);
        if (!ground) continue;

        const btVector3& normal = wheel.m_raycastInfo.m_contactNormalWS;
        const btVector3& point = wheel.m_raycastInfo.m_contactPointWS;
        c.axle = -getWheelTransformWS(i).getBasis().getColumn(getRightAxis());
        c.axle -= normal * c.axle.dot(normal);
        if (c.axle.length2() < btScalar(1e-8)) continue;  // A wheel on its side has no rolling direction.
        c.axle.normalize();
        c.forward = normal.cross(c.axle).normalized();

        btScalar side = 0;
        resolveSingleBilateral(chassis, point, *ground, point, 0, c.axle, side, timeStep);
        // Engine force takes precedence: while a wheel has any, its m_brake is not used.
        btScalar forward = wheel.m_engineForce != 0 ? wheel.m_engineForce * timeStep
                                                    : rollingImpulse(wheel, c.forward, onGround);
        // The last argument is the most the tyre can pass on in this step: a load of 3000 over
        // 0.02 s with m_frictionSlip 1.5 gives 90.
        WheelImpulses grip =
            limitToGrip(float(forward), float(side),
                        float(wheel.m_wheelsSuspensionForce * timeStep * wheel.m_frictionSlip));
        c.forwardImpulse = grip.forward;
        c.sideImpulse = grip.side;
        wheel.m_skidInfo = grip.skid;
    }
    // A separate pass, so that no wheel's impulse alters the velocities the others are computed
    // from.
    for (int i = 0; i < count; ++i)
        applyImpulses(i, contacts_[i]);
}

btScalar RaycastVehicle::rollingImpulse(const btWheelInfo& wheel, const btVector3& forward,
                                        int wheelsOnGround) const {
    if (wheel.m_brake <= 0 || wheelsOnGround == 0) return 0;
    const btRigidBody& chassis = *getRigidBody();
    const btRigidBody& ground = *groundOf(wheel);
    const btVector3& point = wheel.m_raycastInfo.m_contactPointWS;
    btScalar denominator =
        chassis.computeImpulseDenominator(point, forward) + ground.computeImpulseDenominator(point, forward);
    if (!(denominator > 0)) return 0;
    btVector3 relative = chassis.getVelocityInLocalPoint(point - chassis.getCenterOfMassPosition()) -
                         ground.getVelocityInLocalPoint(point - ground.getCenterOfMassPosition());
    // Each wheel on the ground takes its share of stopping the whole vehicle.
    btScalar stop = -forward.dot(relative) / denominator / btScalar(wheelsOnGround);
    // m_brake caps the impulse either way: if stopping needs -50 and m_brake is 20, the result is
    // -20. When less is needed, just that much is applied, so braking does not throw the vehicle
    // into reverse.
    return btClamped(stop, -wheel.m_brake, wheel.m_brake);
}

void RaycastVehicle::applyImpulses(int i, const WheelContact& c) {
    const btWheelInfo& wheel = m_wheelInfo[i];
    btRigidBody& chassis = *getRigidBody();
    btVector3 arm = wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
    if (c.forwardImpulse != 0) chassis.applyImpulse(c.forward * c.forwardImpulse, arm);
    if (c.sideImpulse != 0) {
        btRigidBody& ground = *groundOf(wheel);
        btVector3 groundArm = wheel.m_raycastInfo.m_contactPointWS - ground.getCenterOfMassPosition();
        btVector3 impulse = c.axle * c.sideImpulse;
        // Cornering forces act lower than the contact patch, in proportion to the roll influence,
        // measured along the body's own up axis so it holds on slopes too.
        btVector3 up = chassis.getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
        // An influence of 1 keeps the whole arm and 0 removes its part along up. With 0.1 and a
        // contact 0.5 below the centre of mass, the arm ends 0.05 below it, so cornering rolls the
        // body far less.
        arm -= up * (up.dot(arm) * (1 - wheel.m_rollInfluence));
        chassis.applyImpulse(impulse, arm);
        ground.applyImpulse(-impulse, groundArm);
    }
}

}  // namespace vehicle_physics
