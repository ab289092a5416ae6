#pragma once

#include "platform/engine/core/quat.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/vec3.h"

namespace engine {

// An object's world position, rotation and scale, as its own accessors give them. Poses are compared
// exactly to tell whether game code moved something.
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();

    Vec3 transformPoint(Vec3 local) const { return position + rotation * scale.scaled(local); }
    bool sameAs(const WorldPose& o) const {
        return position == o.position && scale == o.scale && rotation.x == o.rotation.x &&
               rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w;
    }
};

inline WorldPose worldPoseOf(const SceneObject& object) {
    return {object.position(), object.rotation(), object.lossyScale()};
}

}  // namespace engine
