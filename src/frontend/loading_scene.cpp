#include "frontend/loading_scene.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

namespace bus {

void LoadingScene::start() {
    startRoutine(LoadNext());
}

engine::Routine LoadingScene::LoadNext() {
    auto& scenes = engine().system<engine::SceneManager>();
    async = scenes.loadSceneAsync(scenes.activeSceneIndex() + 1);
    co_await engine::waitUntil([load = async] { return load->isDone(); });
}

}  // namespace bus
