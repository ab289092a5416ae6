/*
 * Forwards each button of the panel to the ad manager, and drops the request when there is no
 * manager.
 */
#include "ads/sample_script.h"

#include "ads/ads_manager_wrapper.h"

namespace bus {

namespace {

// Looked up afresh on each call, so no pointer to the manager is kept between taps.
AdsManagerWrapper* manager() {
    return AdsManagerWrapper::Instance.get();
}

}  // namespace

void SampleScript::initialize(bool agree) {
    if (manager()) manager()->initialize(agree);
}

void SampleScript::ShowRewardedVideo() {
    // The callback is left empty, as this panel has no reward of its own to give.
    if (manager()) manager()->ShowRewardedVideo({});
}

void SampleScript::ShowSmartBanner() {
    if (manager()) manager()->ShowBanner(engine::ads::BannerPlacement::Top, manager()->adaptiveSize);
}

void SampleScript::ShowRectBanner() {
    if (manager()) {
        manager()->ShowRectBanner(engine::ads::BannerPlacement::BottomRight,
                                  engine::ads::BannerFormat::rectangle());
    }
}

void SampleScript::HideRectBanner() {
    if (manager()) manager()->HideRectBanner();
}

void SampleScript::HideBanner() {
    if (manager()) manager()->HideBanner();
}

void SampleScript::ShowAppOpen() {
    if (manager()) manager()->ShowAppOpen();
}

}  // namespace bus
