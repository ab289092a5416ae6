#pragma once

#include <functional>

#include "ads/ad_countdown_panel.h"

namespace bus {

// Leads into a rewarded video that pays whatever reward the caller left in `Reward`.
class UnlockCharacterPanel : public AdCountdownPanel {
  public:
    static constexpr int kStartSeconds = 5;

    static void describe(engine::TypeBuilder<UnlockCharacterPanel>& t) {
        t.name("UnlockCharacterPanel");
        describePanel(t);
    }

    UnlockCharacterPanel() : AdCountdownPanel(kStartSeconds) {}

    std::function<void()> Reward;

  protected:
    void requestAd() override;
};

}  // namespace bus
