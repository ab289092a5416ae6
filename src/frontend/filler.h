#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Empties a horizontal fill bar whenever it is shown; what fills it again is scene data.
class Filler : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Filler>& t) {
        t.name("Filler").field("FillBar", &Filler::FillBar);
    }

    void onEnable() override;

    // Its x scale is the fill.
    engine::Ref<engine::SceneObject> FillBar;
};

}  // namespace bus
