/*
 * Pays coins into the stored wallet when the ad manager reports the reward, and does nothing on
 * either answer when there is no manager.
 */
#include "ads/rewarded_inter_panel.h"

#include "ads/ads_manager_wrapper.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/prefs/preferences.h"
#include "progress/saturating.h"

namespace bus {

namespace {

// The coin wallet of the progress store; this panel pays into it directly.
constexpr const char* kTotalCoinsEarned = "TotalCoinsEarned";

}  // namespace

void RewardedInterPanel::Reward() {
    engine::Preferences& prefs = engine().preferences();
    // A wallet not yet written counts as 0, so the first reward leaves 500.
    prefs.setInt(kTotalCoinsEarned, saturatingAdd(prefs.getInt(kTotalCoinsEarned, 0), kRewardCoins));
}

void RewardedInterPanel::requestAd() {
    AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get();
    if (!manager) return;
    manager->ShowRewardedInterStitial([self = engine::Ref<RewardedInterPanel>(this)] {
        // A reward that arrives after the panel is gone is dropped.
        if (self) self->Reward();
    });
}

void RewardedInterPanel::declined() {
    if (AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get()) manager->ShowInterstitial();
}

}  // namespace bus
