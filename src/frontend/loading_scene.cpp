#include "frontend/loading_scene.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/scene/scene_manager.h"

namespace bus {

void LoadingScene::start() {
    startRoutine(LoadNext());
}

engine::Routine LoadingScene::LoadNext() {
    auto& scenes = engine().system<engine::SceneManager>();
    async = scenes.loadSceneAsync(scenes.activeSceneIndex() + 1);
    // A named wait: GCC 12 can destroy the temporaries of a co_await expression twice when the routine is
    // dropped while suspended (the scene switch does exactly that), and this one holds the load.
    engine::RoutineWait loaded = engine::waitUntil([load = async] { return load->isDone(); });
    co_await loaded;
}

}  // namespace bus
