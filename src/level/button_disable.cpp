#include "level/button_disable.h"

#include "platform/engine/core/log.h"

namespace bus {

void ButtonDisable::onEnable() {
    log().error("doorclosed");
    if (doorclose) {
        doorclose->setActive(false);
    } else {
        log().error(object().path() + ": ButtonDisable.doorclose is not set");
    }
}

}  // namespace bus
