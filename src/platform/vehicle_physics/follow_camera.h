#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace vehicle_physics {

enum class CameraMode { Fixed, SmoothFollow, MouseOrbit, None };
void describe(engine::EnumBuilder<CameraMode>& e);

// Moves its own object, the camera, after everything else has moved this frame.
//  Fixed:        at the fixed-position target, turned like it.
//  SmoothFollow: behind the target (against its heading) at `distance`, `height` above, closing in
//                exponentially at `damping` per second of scaled time, looking at the target.
//  MouseOrbit:   round the target at `distance`, turned by dragging the pointer, pitch kept within
//                [minPitch, maxPitch] (degrees, positive looks down).
//  None:         leaves the camera where it is.
// In the first three a solid collider between the camera and a point `lookHeight` above the target pulls
// the camera in along that line to just short of it, so no view ends inside a wall or a tree; the
// target's own colliders (those under its root object) do not count.
class FollowCamera : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<FollowCamera>& t);

    CameraMode mode = CameraMode::SmoothFollow;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> fixedPositionTarget;
    float height = 5;
    float distance = 12;
    float damping = 4;  // Per second; 0 or less follows without lag.
    float minPitch = 5;
    float maxPitch = 70;
    float orbitSpeed = 0.25f;  // Degrees per canvas unit of drag.
    // SmoothFollow looks at a point this far above the target and this far ahead of it, so that the
    // road in front shows rather than the roof below. The height also lifts the point that obstacles
    // are looked for from off the ground the target stands on.
    float lookHeight = 0;
    float lookAhead = 0;
    float clearance = 0.4f;  // Metres kept from what the camera is pulled in front of.

    void setMode(CameraMode m) { mode = m; }
    void setTarget(engine::Ref<engine::SceneObject> t) { target = t; }
    void setFixedPositionTarget(engine::Ref<engine::SceneObject> t) { fixedPositionTarget = t; }
    void setHeight(float h) { height = h; }
    void setDistance(float d) { distance = d; }

    // The orbit's current angles, degrees.
    float orbitYaw() const { return yaw_; }
    float orbitPitch() const { return pitch_; }

    // Where a camera that wants to be at `wanted` stands instead: pulled in toward the point it looks
    // at over the target, in front of anything solid between them. For whatever else moves this
    // camera (a glide to a viewpoint) while this component is off.
    engine::Vec3 clearOfObstacles(engine::Vec3 wanted) const;

    void start() override;
    void lateUpdate() override;

  private:
    void placeFixed();
    void smoothFollow(const engine::SceneObject& t);
    void orbit(const engine::SceneObject& t);
    // Takes up the orbit from wherever the camera is, so switching into it does not jump.
    void beginOrbit(const engine::SceneObject& t);
    // Pulls the camera in toward `pivot` when something solid stands between them.
    void keepClear(const engine::SceneObject& t, engine::Vec3 pivot);
    engine::Vec3 clearPoint(const engine::SceneObject& t, engine::Vec3 pivot, engine::Vec3 wanted) const;

    engine::Vec3 heading_ = engine::Vec3::forward();
    bool orbiting_ = false;
    engine::Ref<engine::SceneObject> orbitTarget_;
    float yaw_ = 0;
    float pitch_ = 0;
};

}  // namespace vehicle_physics
