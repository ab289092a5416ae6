/*
 * Adds the progress components to the shared type registry; a further one needs its own line here.
 */
#include "progress/register_progress_types.h"

#include "platform/engine/core/type_registry.h"
#include "progress/data_storage.h"
#include "progress/store_script_handler.h"

namespace bus {

void registerProgressTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<DataStorage>();
    registry.add<StoreScriptHandler>();
}

}  // namespace bus
