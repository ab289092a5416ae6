#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Turns the engine's log output off for the rest of the run, before the first frame of any other start-up
// component can write to it.
class LowMemory : public engine::Component {
  public:
    static constexpr int kExecutionOrder = -100;

    static void describe(engine::TypeBuilder<LowMemory>& t) { t.name("LowMemory").order(kExecutionOrder); }

    void start() override;
};

}  // namespace bus
