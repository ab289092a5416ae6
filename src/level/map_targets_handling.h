#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Holds the level's map indicators for whoever reaches them through the registry.
class MapTargetsHandling : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<MapTargetsHandling>& t) {
        t.name("MapTargetsHandling").field("targets", &MapTargetsHandling::targets);
    }

    std::vector<engine::Ref<engine::SceneObject>> targets;
};

}  // namespace bus
