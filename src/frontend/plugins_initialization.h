#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Holds the run-wide guard that lets one rewarded-video request pay out at most once on the selection
// screens, however often the reward is reported.
class PluginsInitialization : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PluginsInitialization>& t) { t.name("PluginsInitialization"); }

    inline static bool isRewarded = false;
};

}  // namespace bus
