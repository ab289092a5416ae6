#include "level/check_point_trigger.h"

#include "level/check_points_handling.h"
#include "level/game_play_info.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "vehicle/sound_manager.h"

namespace bus {

// The next checkpoint is shown before this one goes, so the route always has one showing.
void CheckPointTrigger::onTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.object().tag();
    log().info(tag + " tag");
    if (tag != "Player") return;
    engine::SceneObject* container = object().parent();
    auto* route = container ? container->getComponent<CheckPointsHandling>() : nullptr;
    if (route) {
        route->UpdateCheckPoint();
    } else {
        log().error(object().path() + ": CheckPointTrigger: its parent has no CheckPointsHandling");
    }
    object().setActive(false);
    if (auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager)) sound->cpsound();
}

}  // namespace bus
