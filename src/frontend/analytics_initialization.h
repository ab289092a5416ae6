#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"

namespace bus {

// Starts the analytics service for the run and sends the game's named events through it.
class AnalyticsInitialization : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AnalyticsInitialization>& t) {
        t.name("AnalyticsInitialization").op("LogEvent", &AnalyticsInitialization::LogEvent);
    }

    inline static engine::Ref<AnalyticsInitialization> instance;

    // Events raised before analytics is ready are dropped, not queued.
    void LogEvent(std::string info);
};

}  // namespace bus
