/*
 * Enters the ad component classes in the one shared type registry.
 */
#include "ads/register_ads_types.h"

#include "ads/ad_shower.h"
#include "ads/ads_manager_wrapper.h"
#include "ads/ads_unit_loader.h"
#include "ads/app_open.h"
#include "ads/banner_ad.h"
#include "ads/interstitial.h"
#include "ads/random_icons_handling.h"
#include "ads/rewarded.h"
#include "ads/rewarded_inter_panel.h"
#include "ads/rewarded_interstitial.h"
#include "ads/sample_script.h"
#include "ads/unlock_character_panel.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// RewardedAdUnit is not listed, being only a base: its isRewarded field is described through
// Rewarded and RewardedInterstitial, which both call describeRewardedUnit. A new component of this
// kind needs its own line here.
void registerAdsTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<AdsManagerWrapper>();
    registry.add<Interstitial>();
    registry.add<Rewarded>();
    registry.add<RewardedInterstitial>();
    registry.add<BannerAd>();
    registry.add<AppOpen>();
    registry.add<AdShower>();
    registry.add<RewardedInterPanel>();
    registry.add<UnlockCharacterPanel>();
    registry.add<SampleScript>();
    registry.add<AdsUnitLoader>();
    registry.add<RandomIconsHandling>();
}

}  // namespace bus
