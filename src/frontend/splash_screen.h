#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// The start-up screen without a question: shows its loading visual (child 0) for a while, then moves on
// to the loading scene and asks for an app-open ad.
class SplashScreen : public engine::Component {
  public:
    static constexpr double kWaitSeconds = 5;

    static void describe(engine::TypeBuilder<SplashScreen>& t) {
        t.name("SplashScreen").op("EnableLoading", &SplashScreen::EnableLoading);
    }

    void start() override;

    void EnableLoading();

  private:
    engine::Routine LoadingWait();
};

}  // namespace bus
