#include "frontend/low_memory.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace bus {

void LowMemory::start() {
    world().markPersistent(object());
    engine().log().setEnabled(false);
}

}  // namespace bus
