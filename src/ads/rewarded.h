/*
 * A rewarded unit whose availability check only reports whether an ad is held and never starts a
 * load.
 */
#pragma once

#include "ads/rewarded_ad_unit.h"

namespace bus {

class Rewarded : public RewardedAdUnit {
  public:
    static void describe(engine::TypeBuilder<Rewarded>& t) {
        t.name("Rewarded");
        describeRewardedUnit(t);
    }

    Rewarded() : RewardedAdUnit(engine::ads::AdKind::Rewarded, true) {}

    bool IsAdAvailable() const { return holdsAd(); }
};

}  // namespace bus
