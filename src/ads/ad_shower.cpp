#include "ads/ad_shower.h"

#include "ads/ads_manager_wrapper.h"

namespace bus {

using engine::ads::BannerFormat;
using engine::ads::BannerPlacement;

void AdShower::onEnable() {
    showing_ = startRoutine(ShowAds());
}

// A panel closed before its ads were asked for asks for none.
void AdShower::onDisable() {
    stopRoutine(showing_);
    AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get();
    if (!ShowRectBanner || !manager) return;
    manager->HideRectBanner();
    // Before the manager is ready the line above does nothing, and this is what brings the banner back.
    manager->ShowBanner(BannerPlacement::Top, manager->adaptiveSize);
}

engine::Routine AdShower::ShowAds() {
    co_await engine::waitReal(kOpenDelaySeconds);
    AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get();
    if (!manager) co_return;
    if (ShowBanner) manager->ShowBanner(BannerPlacement::Top, manager->adaptiveSize);
    if (ShowRectBanner) {
        manager->ShowRectBanner(BannerPlacement::BottomLeft, BannerFormat::rectangle());
        manager->HideBanner();
    }
    if (ShowIntestitial) manager->ShowInterstitial();
}

}  // namespace bus
