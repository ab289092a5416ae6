#pragma once

#include <functional>

#include "ads/full_screen_ad_unit.h"

namespace bus {

// A full-screen unit whose ads pay a reward. The network's notice only raises a flag: the caller's
// callback runs in the unit's next frame update, on the main thread and never inside the network's call.
class RewardedAdUnit : public FullScreenAdUnit {
  public:
    void ShowAd(std::function<void()> _Reward);
    void update() override;

    bool isRewarded = false;
    std::function<void()> RewardHandle;

  protected:
    using FullScreenAdUnit::FullScreenAdUnit;

    template <class T>
    static void describeRewardedUnit(engine::TypeBuilder<T>& t) {
        describeUnit(t);
        t.field("isRewarded", &RewardedAdUnit::isRewarded);
    }

    virtual void rewardEarned() { isRewarded = true; }
};

}  // namespace bus
