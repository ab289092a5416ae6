#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Whenever its object is shown, hides another one: the close-doors button, so that the two door
// buttons are never up together.
class ButtonDisable : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ButtonDisable>& t) {
        t.name("ButtonDisable").field("doorclose", &ButtonDisable::doorclose);
    }

    void onEnable() override;

    engine::Ref<engine::SceneObject> doorclose;
};

}  // namespace bus
