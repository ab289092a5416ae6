#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

namespace bus {

// Aims the follow camera at the level's bus and cycles the player's camera views.
class CameraControl : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CameraControl>& t) { t.name("CameraControl"); }
};

}  // namespace bus
