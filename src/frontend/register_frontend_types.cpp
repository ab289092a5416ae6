/*
 * Fills the engine's shared type registry with the front-end components. registerFrontendTypes
 * makes one add call per component type and keeps no state of its own. It has to run before a
 * scene file or script names one of these types.
 */
#include "frontend/register_frontend_types.h"

#include "frontend/analytics_initialization.h"
#include "frontend/control_selection.h"
#include "frontend/filler.h"
#include "frontend/level_selection.h"
#include "frontend/loading_scene.h"
#include "frontend/low_memory.h"
#include "frontend/main_menu.h"
#include "frontend/mode_selection.h"
#include "frontend/more_apps.h"
#include "frontend/plugins_initialization.h"
#include "frontend/preempt_anrs.h"
#include "frontend/selection_store_handler.h"
#include "frontend/splash_screen.h"
#include "frontend/user_consent.h"
#include "frontend/vehicle_selection.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

void registerFrontendTypes() {
    auto& registry = engine::TypeRegistry::instance();
    // The name, fields and ops come from the type's own describe, so a new component needs that
    // function, its header above and a line here.
    registry.add<SplashScreen>();
    registry.add<UserConsent>();
    registry.add<LoadingScene>();
    registry.add<AnalyticsInitialization>();
    registry.add<PluginsInitialization>();
    registry.add<PreemptANRs>();
    registry.add<LowMemory>();
    registry.add<Filler>();
    registry.add<MainMenu>();
    registry.add<MoreApps>();
    registry.add<ModeSelection>();
    registry.add<LevelSelection>();
    registry.add<ControlSelection>();
    registry.add<SelectionStoreHandler>();
    registry.add<VehicleSelection>();
}

}  // namespace bus
