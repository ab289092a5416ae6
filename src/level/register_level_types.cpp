#include "level/register_level_types.h"

#include "level/game_manager.h"
#include "level/game_play_info.h"
#include "level/text_anim.h"
#include "level/time_system.h"
#include "platform/engine/type_registry.h"

namespace bus {

void registerLevelTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<GamePlayInfo>();
    registry.add<GameManager>();
    registry.add<TimeSystem>();
    registry.add<TextAnim>();
}

}  // namespace bus
