#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace vehicle_physics {

// Joins a vehicle's front and back parts, each a rigid body with its own controller, by a hinge about
// the front's vertical axis. The back part follows the front through the joint and bends at most
// `maxBendAngle` either way.
class ArticulatedVehicle : public engine::Component {
  public:
    ArticulatedVehicle();
    ~ArticulatedVehicle() override;

    static void describe(engine::TypeBuilder<ArticulatedVehicle>& t);

    engine::Ref<engine::SceneObject> front;
    engine::Ref<engine::SceneObject> back;
    engine::Vec3 jointPoint;  // In the front's local space.
    float maxBendAngle = 45;  // Degrees.

    bool joined() const;
    // Takes the hinge out; it is made again at the next fixed step that finds both parts in the world.
    void unjoin();
    // How far the back part's heading is turned from the front's, degrees, positive to the right.
    float bendAngle() const;

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    struct Impl;
    void guard(engine::SceneObject& part);

    std::unique_ptr<Impl> impl_;
};

}  // namespace vehicle_physics
