/*
 * Keeps the caller's reward callback when an ad is held, and pays it from update.
 */
#include "ads/rewarded_ad_unit.h"

#include <utility>

#include "ads/main_thread_callback.h"

namespace bus {

void RewardedAdUnit::ShowAd(std::function<void()> _Reward) {
    if (holdsAd()) RewardHandle = std::move(_Reward);
    showHeldAndReload(mainThreadCallback(
        *this, [self = engine::Ref<RewardedAdUnit>(this)](const engine::ads::EarnedReward&) {
            if (self) self->rewardEarned();
        }));
}

void RewardedAdUnit::update() {
    if (!isRewarded) return;
    // Lowered first, so a flag raised again inside the callback survives to the next frame.
    isRewarded = false;
    if (RewardHandle) RewardHandle();
}

}  // namespace bus
