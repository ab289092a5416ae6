#include "ads/ads_manager_wrapper.h"

namespace bus {

// Filled in with the ad manager and its ad units.
void AdsManagerWrapper::ShowInterstitial() {}
void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> /*_Reward*/) {}
void AdsManagerWrapper::ShowRewardedInterStitialHandler() {}
void AdsManagerWrapper::ShowRectBanner(engine::ads::BannerPlacement /*adPosition*/,
                                       engine::ads::BannerFormat /*_adsize*/) {}
void AdsManagerWrapper::HideRectBanner() {}

}  // namespace bus
