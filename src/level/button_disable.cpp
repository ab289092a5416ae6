/*
 * Switches off the object in doorclose each time this component is enabled; nothing here switches
 * it back on.
 */
#include "level/button_disable.h"

#include "platform/engine/core/log.h"
#include "progress/scene_data.h"

namespace bus {

void ButtonDisable::onEnable() {
    log().error("doorclosed");
    if (engine::SceneObject* door = scene_data::assigned(*this, doorclose, "doorclose"))
        door->setActive(false);
}

}  // namespace bus
