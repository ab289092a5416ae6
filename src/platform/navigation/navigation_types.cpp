/*
 * Adds NavigationAgent to the engine's shared type registry through one free function.
 */
#include "platform/navigation/navigation_types.h"

#include "platform/engine/core/type_registry.h"
#include "platform/navigation/navigation_agent.h"

namespace navigation {

void registerNavigationTypes() {
    engine::TypeRegistry::instance().add<NavigationAgent>();
}

}  // namespace navigation
