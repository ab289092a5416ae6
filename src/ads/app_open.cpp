#include "ads/app_open.h"

#include <utility>

#include "ads/ads_manager_wrapper.h"
#include "ads/main_thread_callback.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"

namespace bus {

void AppOpen::onApplicationPause(bool pause) {
    if (pause) return;
    AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get();
    if (manager && manager->AdShown) {
        manager->AdShown = false;
        return;
    }
    if (isDealayCompleteForAds()) ShowAd();
}

void AppOpen::ShowAd() {
    if (AdView) {
        AdLoading = false;
        if (AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get()) {
            manager->HideBanner();
            if (manager->AdsNotifierPanel) manager->AdsNotifierPanel->setActive(true);
        }
        startRoutine(ShowDelayedAd(AdView));
    }
    if (!AdLoading) {
        AdCount = 0;
        callLater("LoadAd", kReloadDelaySeconds);
    }
}

// The notice goes up first and the ad a moment later, so the player sees why the game is covered. The
// ad is taken now: the reload that follows the show clears the unit's own reference to it.
engine::Routine AppOpen::ShowDelayedAd(std::shared_ptr<engine::ads::FullScreenAd> ad) {
    co_await engine::waitReal(kShowDelaySeconds);
    ad->show();
}

void AppOpen::ShowBannerOnClose() {
    AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get();
    if (!manager) return;
    if (manager->AdsNotifierPanel) manager->AdsNotifierPanel->setActive(false);
    manager->ShowBanner(engine::ads::BannerPlacement::Top, manager->adaptiveSize);
}

bool AppOpen::isDealayCompleteForAds() {
    const double now = engine().time().utcNow();
    if (now - Time1ForAds <= kResumeGapSeconds) return false;
    Time1ForAds = now;
    return true;
}

void AppOpen::setTime1ForAds() {
    Time1ForAds = engine().time().utcNow();
}

void AppOpen::adLoaded() {
    engine::ads::FullScreenAdEvents events;
    events.closed = mainThreadCallback(*this, [self = engine::Ref<AppOpen>(this)] {
        if (self) self->ShowBannerOnClose();
    });
    AdView->setEvents(std::move(events));
}

}  // namespace bus
