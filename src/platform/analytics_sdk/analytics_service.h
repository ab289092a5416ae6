#pragma once

#include "platform/analytics_sdk/analytics_sdk.h"
#include "platform/analytics_sdk/local_event_sink.h"
#include "platform/engine/core/engine_system.h"

namespace engine {
class Engine;
}

namespace analytics {

// Holds the run's analytics service for the engine's lifetime, so that it outlives every scene:
// `engine.system<AnalyticsService>().sdk()`.
class AnalyticsService : public engine::EngineSystem {
  public:
    explicit AnalyticsService(engine::Engine& engine) : sink_(engine) {}

    AnalyticsSdk& sdk() { return sink_; }
    // The desktop implementation behind sdk(), for the host's script checks.
    LocalEventSink& localSink() { return sink_; }

  private:
    LocalEventSink sink_;
};

}  // namespace analytics
