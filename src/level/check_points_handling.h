#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// A route of checkpoints, its object's children in order: only the next one to drive through is shown,
// and the guidance arrow points at it.
class CheckPointsHandling : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CheckPointsHandling>& t);

    void start() override;

    void UpdateCheckPoint();

    std::vector<engine::Ref<engine::SceneObject>> checkpoints;
    int index = 0;

  private:
    void reveal();
};

}  // namespace bus
