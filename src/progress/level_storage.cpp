/*
 * Hands a level component the registered DataStorage, looked up anew on each call; the caller must
 * test for nullptr.
 */
#include "progress/level_storage.h"

#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "progress/data_storage.h"
#include "progress/scene_data.h"

namespace bus {

DataStorage* levelStorage(const engine::Component& asking) {
    DataStorage* storage = DataStorage::instance.get();
    if (!storage) scene_data::foundNone(asking, "DataStorage");
    return storage;
}

}  // namespace bus
