#pragma once

#include "platform/engine/core/color.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

// The view: the renderer draws the scene from the first active camera's object, looking along its
// forward axis.
class Camera : public Component {
  public:
    static void describe(TypeBuilder<Camera>& t) {
        t.name("Camera")
            .field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("depth", &Camera::depth);
    }

    float fieldOfView = 60;  // Vertical, degrees.
    float nearClip = 0.3f;
    float farClip = 1000;
    int depth = 0;  // With several active cameras the highest depth is the view.
};

}  // namespace engine
