/*
 * A rewarded unit that sends the ad's reward notice through RewardedCompleted, also registered as
 * an operation, so either route raises the flag that the base's update pays from.
 */
#pragma once

#include "ads/rewarded_ad_unit.h"

namespace bus {

class RewardedInterstitial : public RewardedAdUnit {
  public:
    static void describe(engine::TypeBuilder<RewardedInterstitial>& t) {
        t.name("RewardedInterstitial").op("RewardedCompleted", &RewardedInterstitial::RewardedCompleted);
        describeRewardedUnit(t);
    }

    RewardedInterstitial() : RewardedAdUnit(engine::ads::AdKind::RewardedInterstitial, false) {}

    bool IsAdAvailable();
    void RewardedCompleted() { isRewarded = true; }

  protected:
    void rewardEarned() override { RewardedCompleted(); }
};

}  // namespace bus
