#pragma once

#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// The control screen: the single touch scheme, or the dual one, which opens from career level index 2.
class ControlSelection : public engine::Component {
  public:
    static constexpr int kFirstDualLevel = 2;

    static void describe(engine::TypeBuilder<ControlSelection>& t) {
        t.name("ControlSelection")
            .field("btn", &ControlSelection::btn)
            .op("ControlsHandling", &ControlSelection::ControlsHandling);
    }

    void start() override;

    void ControlsHandling(std::string name);

    // The lock over the dual-scheme button.
    engine::Ref<engine::SceneObject> btn;

  private:
    bool dualOpen() const;
    void Back();
};

}  // namespace bus
