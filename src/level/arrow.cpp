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

// Which checkpoint is showing only changes with the world's structure, so the search over every object
// runs again only after such a change, not every frame the arrow has nothing to face.
engine::SceneObject* Arrow::activeCheckpoint() {
    if (searchedAt_ == world().structureVersion()) return lastFound_.get();
    searchedAt_ = world().structureVersion();
    engine::SceneObject* found = nullptr;
    world().forEachObject([&](engine::SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.getComponent<CheckPointTrigger>()) found = &o;
    });
    lastFound_ = found;
    return found;
}

}  // namespace bus
