#pragma once

#include "ads/rewarded_ad_unit.h"

namespace bus {

class Rewarded : public RewardedAdUnit {
  public:
    static void describe(engine::TypeBuilder<Rewarded>& t) {
        t.name("Rewarded");
        describeRewardedUnit(t);
    }

    bool IsAdAvailable() const { return holdsAd(); }

  protected:
    void requestAd(engine::ads::AdService& service, const std::string& unitId,
                   engine::ads::LoadCallback done) override;
    bool logsLoads() const override { return true; }
};

}  // namespace bus
