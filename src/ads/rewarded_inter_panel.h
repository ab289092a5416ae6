#pragma once

#include "ads/ad_countdown_panel.h"

namespace bus {

// Leads into a rewarded interstitial that pays 500 coins; declining shows a plain interstitial instead.
class RewardedInterPanel : public AdCountdownPanel {
  public:
    static constexpr int kStartSeconds = 3;
    static constexpr int kRewardCoins = 500;

    static void describe(engine::TypeBuilder<RewardedInterPanel>& t) {
        t.name("RewardedInterPanel").op("Reward", &RewardedInterPanel::Reward);
        describePanel(t);
    }

    RewardedInterPanel() : AdCountdownPanel(kStartSeconds) {}

    void Reward();

  protected:
    void requestAd() override;
    void declined() override;
};

}  // namespace bus
