/*
 * Looks up the object named "CheckPoints" once at start, then turns this object towards its
 * current position on every update.
 */
#include "level/look_at.h"

#include "platform/engine/core/log.h"
#include "platform/engine/core/world.h"

namespace bus {

void LookAt::start() {
    target = world().find("CheckPoints");
    if (!target)
        log().error(object().path() + ": LookAt: the scene has no active object named \"CheckPoints\"");
}

void LookAt::update() {
    if (target) object().lookAt(target->position());
}

}  // namespace bus
