#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Starts the platform side's app-not-responding watchdog for the whole run.
class PreemptANRs : public engine::Component {
  public:
    static constexpr const char* kSupervisor = "ANRSupervisor";

    static void describe(engine::TypeBuilder<PreemptANRs>& t) {
        t.name("PreemptANRs").op("OnTestButtonClicked", &PreemptANRs::OnTestButtonClicked);
    }

    void start() override;

    // For a test control: hangs the main thread long enough for the watchdog to report it.
    void OnTestButtonClicked();

  private:
    void callSupervisor(const char* first, const char* second) const;
};

}  // namespace bus
