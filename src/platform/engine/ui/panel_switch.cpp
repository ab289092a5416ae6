/*
 * Both operations set only the owning object's own active flag.
 */
#include "platform/engine/ui/panel_switch.h"

#include "platform/engine/core/scene_object.h"

namespace engine {

void PanelSwitch::open() {
    object().setActive(true);
}

void PanelSwitch::close() {
    object().setActive(false);
}

}  // namespace engine
