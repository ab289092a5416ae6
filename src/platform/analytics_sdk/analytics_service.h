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
    explicit AnalyticsService(engine::Engine& engine)
        : EngineSystem(engine::SystemSlot::Analytics), sink_(engine) {}

    AnalyticsSdk& sdk() { return sink_; }
    // The desktop implementation behind sdk(), for the host's script checks.
    LocalEventSink& localSink() { return sink_; }

    // A check started in a frame reports at the start of the next one, as a scene being parsed does,
    // however long the disk takes: for hosts whose runs must repeat frame for frame.
    void setWaitForCheck(bool wait) { waitForCheck_ = wait; }
    void onFrameEnd() override {
        if (waitForCheck_) sink_.waitForCheck();
    }

  private:
    LocalEventSink sink_;
    bool waitForCheck_ = false;
};

}  // namespace analytics
