#pragma once

#include "ads/rewarded_ad_unit.h"

namespace bus {

class RewardedInterstitial : public RewardedAdUnit {
  public:
    static void describe(engine::TypeBuilder<RewardedInterstitial>& t) {
        t.name("RewardedInterstitial").op("RewardedCompleted", &RewardedInterstitial::RewardedCompleted);
        describeRewardedUnit(t);
    }

    bool IsAdAvailable();
    void RewardedCompleted() { isRewarded = true; }

  protected:
    void requestAd(engine::ads::AdService& service, const std::string& unitId,
                   engine::ads::LoadCallback done) override;
    void rewardEarned() override { RewardedCompleted(); }
};

}  // namespace bus
