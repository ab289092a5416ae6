/*
 * Asks the ad manager, if there is one, for a rewarded video, passing Reward.
 */
#include "ads/unlock_character_panel.h"

#include "ads/ads_manager_wrapper.h"

namespace bus {

void UnlockCharacterPanel::requestAd() {
    if (AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get()) manager->ShowRewardedVideo(Reward);
}

}  // namespace bus
