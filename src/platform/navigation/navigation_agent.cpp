#include "platform/navigation/navigation_agent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/physics/rigid_body.h"

namespace navigation {

using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kBrakeTime = 0.5f;  // Cruising speed to rest, when told to stop.
// Past this heading error the agent crawls round the corner at the slowest share of its speed.
constexpr float kCrawlAngle = 120.0f;
constexpr float kCrawlShare = 0.3f;

Vec3 acrossGround(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void NavigationAgent::awake() {
    // Moved by us, not by forces: whatever drives into it bumps off it, and it does not give way.
    if (auto* body = getComponent<engine::RigidBody>()) body->setKinematic(true);
}

void NavigationAgent::start() {
    std::string problem;
    if (!(std::isfinite(speed) && speed >= 0)) {
        problem = "speed must be zero or more";
    } else if (!(std::isfinite(angularSpeed) && angularSpeed > 0)) {
        problem = "angularSpeed must be above zero";
    } else if (!(std::isfinite(acceleration) && acceleration > 0)) {
        problem = "acceleration must be above zero";
    } else if (!(std::isfinite(arriveRadius) && arriveRadius > 0)) {
        problem = "arriveRadius must be above zero";
    } else if (waypointCount() == 0) {
        problem = "it has no waypoints and no points";
    } else if (points.empty()) {
        for (std::size_t i = 0; i < waypoints.size() && problem.empty(); ++i) {
            if (!waypoints[i]) problem = "waypoint " + std::to_string(i) + " is missing";
        }
    }
    valid_ = problem.empty();
    if (!valid_) log().error(object().path() + ": NavigationAgent: " + problem + "; it stands still");
}

std::optional<Vec3> NavigationAgent::waypointAt(std::size_t index) const {
    if (!points.empty()) return points[index];
    if (const engine::SceneObject* waypoint = waypoints[index].get()) return waypoint->position();
    return std::nullopt;
}

std::optional<Vec3> NavigationAgent::nextGoal(Vec3 position) {
    // Waypoints already reached, or gone from the scene, are passed over.
    std::size_t count = waypointCount();
    for (std::size_t tried = 0; tried < count; ++tried) {
        std::optional<Vec3> goal = waypointAt(next_);
        if (goal && acrossGround(*goal - position).length() > arriveRadius) return goal;
        next_ = (next_ + 1) % count;
    }
    return std::nullopt;
}

void NavigationAgent::coast(float dt) {
    float brake = std::max(acceleration, speed / kBrakeTime);
    speed_ = std::max(0.0f, speed_ - brake * dt);
    if (speed_ <= 0) return;
    engine::SceneObject& self = object();
    self.setPosition(self.position() + acrossGround(self.forward()).normalized() * (speed_ * dt));
}

void NavigationAgent::fixedUpdate() {
    float dt = engine().time().fixedDeltaTime();
    engine::SceneObject& self = object();
    Vec3 position = self.position();
    std::optional<Vec3> goal = valid_ && !isStopped ? nextGoal(position) : std::nullopt;
    if (!goal) {
        coast(dt);
        return;
    }

    Vec3 toGoal = acrossGround(*goal - position);
    float distance = toGoal.length();
    Vec3 heading = acrossGround(self.forward());
    if (heading.lengthSquared() < 1e-8f) heading = toGoal;
    Quat facing = Quat::lookRotation(heading);
    Quat wanted = Quat::lookRotation(toGoal);
    float error = Quat::angle(facing, wanted);
    Quat turned = Quat::rotateTowards(facing, wanted, angularSpeed * dt);

    // Never faster than a turning circle that still passes through the waypoint, or the agent would
    // orbit it for ever; and slower the sharper the turn ahead.
    float omega = angularSpeed * Quat::kDegToRad;
    float sine = std::sin(std::min(error, 90.0f) * Quat::kDegToRad);
    float reachable = sine > 1e-4f ? omega * distance / (2 * sine) : speed;
    float corner = std::clamp(1.0f - error / kCrawlAngle, kCrawlShare, 1.0f);
    float target = std::min(speed * corner, reachable);
    float brake = std::max(acceleration, speed / kBrakeTime);
    speed_ = speed_ < target ? std::min(target, speed_ + acceleration * dt)
                             : std::max(target, speed_ - brake * dt);

    float travel = speed_ * dt;
    float climb = (goal->y - position.y) * (distance > travel ? travel / distance : 1.0f);
    self.setPose(position + turned * Vec3::forward() * travel + Vec3{0, climb, 0}, turned);
}

}  // namespace navigation
