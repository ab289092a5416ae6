#include "ads/full_screen_ad_unit.h"

#include <utility>

#include "ads/ad_unit_ids.h"
#include "ads/ads_manager_wrapper.h"
#include "platform/engine/engine.h"

namespace bus {

void FullScreenAdUnit::LoadAd() {
    AdView.reset();
    AdLoading = true;
    if (!hasUnitIdAt(*this, AdUnitID, AdCount)) {
        AdCount = 0;
        AdLoading = false;
        return;
    }
    const std::uint64_t pass = ++currentLoad_;
    if (logsLoads()) logThroughManager("interstitial Loading ID Number" + std::to_string(AdCount));
    requestAd(engine::ads::adService(engine()), AdUnitID[AdCount],
              [self = engine::Ref<FullScreenAdUnit>(this), pass](auto ad, auto failure) {
                  if (self) self->loadResult(pass, std::move(ad), std::move(failure));
              });
}

void FullScreenAdUnit::loadResult(std::uint64_t pass, std::shared_ptr<engine::ads::FullScreenAd> ad,
                                  std::optional<engine::ads::AdFailure> failure) {
    if (pass != currentLoad_) return;
    if (!failure && ad) {
        AdView = std::move(ad);
        adLoaded();
        return;
    }
    loadFailed(failure ? failure->message : "the network answered without an ad");
}

void FullScreenAdUnit::loadFailed(const std::string& message) {
    if (logsLoads()) {
        logThroughManager("interstitial failed Loading ID Number" + std::to_string(AdCount) + message);
    }
    if (advanceToNextUnitId(AdUnitID, AdCount)) {
        LoadAd();
    } else {
        AdLoading = false;
    }
}

void FullScreenAdUnit::showHeldAndReload(engine::ads::RewardCallback rewardEarned) {
    if (AdView) {
        if (AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get()) manager->AdShown = true;
        AdLoading = false;
        AdView->show(std::move(rewardEarned));
    }
    if (!AdLoading) {
        AdCount = 0;
        LoadAd();
    }
}

void FullScreenAdUnit::logThroughManager(const std::string& text) const {
    if (AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get()) manager->Log(text);
}

}  // namespace bus
