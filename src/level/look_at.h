#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// A pointer that always faces the level's checkpoint route.
class LookAt : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<LookAt>& t) {
        t.name("LookAt").field("target", &LookAt::target);
    }

    void start() override;
    void update() override;

    engine::Ref<engine::SceneObject> target;
};

}  // namespace bus
