/*
 * Loads and holds one ad for the full-screen units built on it. LoadAd drops the held ad and
 * requests the id at AdCount; the answer reaches loadResult, which keeps the ad or moves to the
 * next id and loads again. showHeldAndReload shows what is held and starts over from the first id.
 */
#include "ads/full_screen_ad_unit.h"

#include <utility>

#include "ads/ad_unit_ids.h"
#include "ads/ads_manager_wrapper.h"
#include "ads/main_thread_callback.h"
#include "platform/engine/core/bus_assert.h"
#include "platform/engine/core/engine.h"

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
    if (logsLoads_) logThroughManager("interstitial Loading ID Number" + std::to_string(AdCount));
    requestAd(AdUnitID[AdCount], mainThreadCallback(*this, [self = engine::Ref<FullScreenAdUnit>(this), pass](
                                                               auto ad, auto failure) {
                  if (self) self->loadResult(pass, std::move(ad), std::move(failure));
              }));
}

void FullScreenAdUnit::requestAd(const std::string& unitId, engine::ads::LoadCallback done) {
    engine::ads::AdService& service = engine::ads::adService(engine());
    switch (kind_) {
        case engine::ads::AdKind::Interstitial:
            return service.loadInterstitial(unitId, {}, std::move(done));
        case engine::ads::AdKind::Rewarded:
            return service.loadRewarded(unitId, {}, std::move(done));
        case engine::ads::AdKind::RewardedInterstitial:
            return service.loadRewardedInterstitial(unitId, {}, std::move(done));
        case engine::ads::AdKind::AppOpen:
            return service.loadAppOpen(unitId, engine::ads::Orientation::Landscape, {}, std::move(done));
        case engine::ads::AdKind::Banner:
            break;
    }
    BUS_ASSERT(!"banners load through their own unit");
}

void FullScreenAdUnit::loadResult(std::uint64_t pass, std::shared_ptr<engine::ads::FullScreenAd> ad,
                                  std::optional<engine::ads::AdFailure> failure) {
    // If pass 4 is still out when LoadAd starts pass 5, the answer carrying 4 stops here and only
    // 5 can set AdView or step AdCount.
    if (pass != currentLoad_) return;
    if (!failure && ad) {
        // Stored before adLoaded runs, because an override may use it: AppOpen sets its events on
        // AdView there.
        AdView = std::move(ad);
        adLoaded();
        return;
    }
    loadFailed(failure ? failure->message : "the network answered without an ad");
}

void FullScreenAdUnit::loadFailed(const std::string& message) {
    if (logsLoads_) {
        logThroughManager("interstitial failed Loading ID Number" + std::to_string(AdCount) + message);
    }
    // With two ids, a failure at 0 loads 1; a failure at 1 resets to 0 and stops, leaving the next
    // attempt to a later show or LoadAd call.
    if (advanceToNextUnitId(AdUnitID, AdCount)) {
        LoadAd();
    } else {
        AdLoading = false;
    }
}

void FullScreenAdUnit::showHeldAndReload(engine::ads::RewardCallback rewardEarned) {
    if (AdView) {
        if (AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get()) manager->AdShown = true;
        // Still true from the load that filled, so it must be cleared here or the reload below
        // would be skipped.
        AdLoading = false;
        AdView->show(std::move(rewardEarned));
    }
    if (!AdLoading) {
        AdCount = 0;
        // LoadAd clears AdView, so the ad just shown cannot be shown again from here.
        LoadAd();
    }
}

void FullScreenAdUnit::logThroughManager(const std::string& text) const {
    if (AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get()) manager->Log(text);
}

}  // namespace bus
