#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

namespace bus {

// Aims the follow camera at the level's bus and cycles the player's camera views.
class CameraControl : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CameraControl>& t) { t.name("CameraControl"); }

    // Glides the camera to the bus's stop viewpoint, remembering the view the player had.
    void StopViewAnim();
    // Back to the view the player had before a stop.
    void ChangeView();
};

}  // namespace bus
