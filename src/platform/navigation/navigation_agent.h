#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace navigation {

// Drives its object round a closed loop of waypoints like a car: it accelerates to a cruising speed,
// turns at a limited rate, slows for sharp turns, and can be stopped and sent on again. It moves in
// the fixed step, so a RigidBody on the object (made kinematic) pushes and triggers like any mover.
class NavigationAgent : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<NavigationAgent>& t) {
        t.name("NavigationAgent")
            .field("waypoints", &NavigationAgent::waypoints)
            .field("points", &NavigationAgent::points)
            .field("speed", &NavigationAgent::speed)
            .field("angularSpeed", &NavigationAgent::angularSpeed)
            .field("acceleration", &NavigationAgent::acceleration)
            .field("arriveRadius", &NavigationAgent::arriveRadius)
            .field("isStopped", &NavigationAgent::isStopped)
            .op("Stop", &NavigationAgent::stop)
            .op("Resume", &NavigationAgent::resume);
    }

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // Brakes to rest within half a second of cruising and holds there.
    void stop() { isStopped = true; }
    // Carries on along the loop from where it stands.
    void resume() { isStopped = false; }

    float currentSpeed() const { return speed_; }
    // The waypoint it is heading for, an index into the path.
    std::size_t currentWaypoint() const { return next_; }
    std::size_t waypointCount() const { return points.empty() ? waypoints.size() : points.size(); }

    std::vector<engine::Ref<engine::SceneObject>> waypoints;
    std::vector<engine::Vec3> points;  // Used instead of `waypoints` when given.
    float speed = 3.5f;                // Metres per second, cruising.
    float angularSpeed = 120.0f;       // Degrees per second.
    float acceleration = 8.0f;         // Metres per second squared.
    float arriveRadius = 1.0f;         // A waypoint this close (across the ground) counts as reached.
    bool isStopped = false;

  private:
    std::optional<engine::Vec3> waypointAt(std::size_t index) const;
    std::optional<engine::Vec3> nextGoal(engine::Vec3 position);
    void coast(float dt);

    float speed_ = 0;
    std::size_t next_ = 0;
    bool valid_ = false;
};

}  // namespace navigation
