#include "progress/level_storage.h"

#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "progress/data_storage.h"

namespace bus {

DataStorage* levelStorage(const engine::Component& asking) {
    DataStorage* storage = DataStorage::instance.get();
    if (!storage) {
        asking.log().error(asking.object().path() + ": " + asking.type().name + " found no DataStorage");
    }
    return storage;
}

}  // namespace bus
