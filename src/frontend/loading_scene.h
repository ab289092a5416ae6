#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/scene/async_scene_load.h"

namespace bus {

// The loading scene: brings up the scene after it (the main menu) over several frames.
class LoadingScene : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<LoadingScene>& t) { t.name("LoadingScene"); }

    void start() override;

    std::shared_ptr<engine::AsyncSceneLoad> async;

  private:
    engine::Routine LoadNext();
};

}  // namespace bus
