#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/routine_handle.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Sits on a panel: asks for banners and an interstitial a moment after the panel opens, and puts the
// top banner back when it closes.
class AdShower : public engine::Component {
  public:
    static constexpr double kOpenDelaySeconds = 0.5;

    static void describe(engine::TypeBuilder<AdShower>& t) {
        t.name("AdShower")
            .field("ShowBanner", &AdShower::ShowBanner)
            .field("ShowRectBanner", &AdShower::ShowRectBanner)
            .field("ShowIntestitial", &AdShower::ShowIntestitial);
    }

    void onEnable() override;
    void onDisable() override;

    bool ShowBanner = false;
    bool ShowRectBanner = false;
    bool ShowIntestitial = false;

  private:
    engine::Routine ShowAds();

    engine::RoutineHandle showing_;
};

}  // namespace bus
