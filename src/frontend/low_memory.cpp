/*
 * Marks its object persistent and switches the engine's log off at start; nothing here turns it on
 * again.
 */
#include "frontend/low_memory.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"

namespace bus {

void LowMemory::start() {
    world().markPersistent(object());
    engine().log().setEnabled(false);
}

}  // namespace bus
