#pragma once

#include <string>

#include "platform/analytics_sdk/analytics_sdk.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"

namespace engine {
class Engine;
}

namespace analytics {
void describe(engine::EnumBuilder<DependencyStatus>& e);
}

namespace bus {

// Starts the analytics service for the run and sends the game's named events through it.
class AnalyticsInitialization : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AnalyticsInitialization>& t);

    // Every scene sends its events through this one, so it is kept for the whole run.
    inline static engine::Ref<AnalyticsInitialization> instance;
    inline static bool analyticsInitialized = false;

    void start() override;

    // Events raised before analytics is ready are dropped, not queued.
    void LogEvent(std::string info);

    analytics::DependencyStatus dependencyStatus = analytics::DependencyStatus::UnavailableOther;

  private:
    static void InitializeAnalytics(engine::Engine& engine);
    static void dependenciesChecked(engine::Engine& engine, engine::Ref<AnalyticsInitialization> self,
                                    analytics::DependencyStatus status);
};

}  // namespace bus
