#include "level/arrow.h"

#include "level/check_point_trigger.h"
#include "platform/engine/core/world.h"

namespace bus {

void Arrow::awake() {
    Instance = *this;
}

// A checkpoint that has been passed still exists, so the arrow keeps facing it until the route
// names the next one.
void Arrow::update() {
    if (Target) {
        object().lookAt(Target->position());
        return;
    }
    if (engine::SceneObject* checkpoint = activeCheckpoint()) Target = *checkpoint;
}

engine::SceneObject* Arrow::activeCheckpoint() const {
    engine::SceneObject* found = nullptr;
    world().forEachObject([&](engine::SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.getComponent<CheckPointTrigger>()) found = &o;
    });
    return found;
}

}  // namespace bus
