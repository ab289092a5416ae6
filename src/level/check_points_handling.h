#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/type_registry.h"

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
