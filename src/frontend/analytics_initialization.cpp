/*
 * Has the analytics SDK check its dependencies and, when they are available, switches data
 * collection on and lets events through. The answer arrives in a callback that works without the
 * component, and success is kept in a flag shared by the whole run. LogEvent reads that flag, so
 * events sent before the check has succeeded are dropped, not queued.
 */
#include "frontend/analytics_initialization.h"

#include "platform/analytics_sdk/analytics_service.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "progress/run_wide_singleton.h"

namespace analytics {

void describe(engine::EnumBuilder<DependencyStatus>& e) {
    e.name("DependencyStatus")
        .value("Available", DependencyStatus::Available)
        .value("UnavailablePermission", DependencyStatus::UnavailablePermission)
        .value("UnavailableOther", DependencyStatus::UnavailableOther);
}

}  // namespace analytics

namespace bus {

void AnalyticsInitialization::describe(engine::TypeBuilder<AnalyticsInitialization>& t) {
    t.name("AnalyticsInitialization")
        .field("dependencyStatus", &AnalyticsInitialization::dependencyStatus)
        .op("LogEvent", &AnalyticsInitialization::LogEvent);
}

// The level scene sends its events long after the first scene is gone, so the registered component
// outlives it.
void AnalyticsInitialization::start() {
    // A component that is not accepted as the run-wide instance stops here and starts no check of
    // its own.
    if (!registerRunWide(instance, *this)) return;
    engine::Engine& run = engine();
    // The callback holds the engine by reference and the component through a Ref, never a bare
    // this; the engine therefore has to outlive the check.
    run.system<analytics::AnalyticsService>().sdk().checkAndFixDependencies(
        [&run, self = engine::Ref<AnalyticsInitialization>(this)](analytics::DependencyStatus status) {
            dependenciesChecked(run, self, status);
        });
}

// The check may end after this component is gone; the run-wide flag is set all the same.
void AnalyticsInitialization::dependenciesChecked(engine::Engine& engine,
                                                  engine::Ref<AnalyticsInitialization> self,
                                                  analytics::DependencyStatus status) {
    if (self) self->dependencyStatus = status;
    // With another status the flag stays false, so LogEvent keeps dropping events.
    if (status == analytics::DependencyStatus::Available) {
        InitializeAnalytics(engine);
        return;
    }
    engine.log().info("Could not resolve all analytics dependencies: " +
                      std::string(analytics::statusName(status)));
}

void AnalyticsInitialization::InitializeAnalytics(engine::Engine& engine) {
    engine.log().error("Enabling data collection.");
    engine.system<analytics::AnalyticsService>().sdk().setCollectionEnabled(true);
    engine.log().info("Set user properties.");
    // Set after collection is enabled, so no event reaches the SDK before that.
    analyticsInitialized = true;
}

void AnalyticsInitialization::LogEvent(std::string info) {
    if (!analyticsInitialized) return;
    log().error(info);
    engine().system<analytics::AnalyticsService>().sdk().logEvent(info);
}

}  // namespace bus
