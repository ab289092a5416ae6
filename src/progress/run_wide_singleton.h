#pragma once

#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"

namespace bus {

// Registers `self` as the run's one instance and keeps its object across scene loads. A later copy (one
// placed in a scene that is opened again) removes its own object, so the registered instance and
// everything it holds stay as they are. False for such a copy.
template <class T>
bool registerRunWide(engine::Ref<T>& registered, T& self) {
    if (registered && registered.get() != &self) {
        self.world().destroy(self.object());
        return false;
    }
    registered = self;
    self.world().markPersistent(self.object());
    return true;
}

}  // namespace bus
