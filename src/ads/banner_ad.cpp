/*
 * Loads a banner by trying the unit ids in turn, with a fresh view for each attempt, and destroys
 * it on hide. A failure steps AdCount and loads again, while AdHideCalled carries a hide over to a
 * load that finishes later.
 */
#include "ads/banner_ad.h"

#include "ads/ad_unit_ids.h"
#include "ads/main_thread_callback.h"
#include "platform/ads_sdk/ad_service.h"
#include "platform/engine/core/engine.h"

namespace bus {

void BannerAd::ShowAd(engine::ads::BannerPlacement adPosition, engine::ads::BannerFormat _adSize) {
    // AdLoading stays set after a successful load, so this also drops a repeated ShowAd while a
    // banner is up, until HideAd clears it.
    if (AdLoading) return;
    AdHideCalled = false;
    BannerSize = _adSize;
    BannerPos = adPosition;
    AdCount = 0;
    LoadAd();
}

void BannerAd::LoadAd() {
    AdLoading = true;
    dropView();
    if (!hasUnitIdAt(*this, AdUnitID, AdCount)) {
        AdCount = 0;
        AdLoading = false;
        return;
    }
    AdView = engine::ads::adService(engine()).createBanner(AdUnitID[AdCount], BannerSize, BannerPos);
    subscribe(true);
    AdView->load({});
}

void BannerAd::AdLoaded() {
    if (!AdHideCalled) return;
    AdLoading = false;
    if (AdView) AdView->destroy();
}

void BannerAd::AdFailedtoLoad(const engine::ads::AdFailure& /*error*/) {
    if (advanceToNextUnitId(AdUnitID, AdCount)) {
        LoadAd();
        return;
    }
    // The last id has failed and AdCount is back at 0. Dropping the failure handler keeps a
    // further failure of this view from starting the walk again.
    subscribe(false);
    AdLoading = false;
}

void BannerAd::HideAd() {
    AdLoading = false;
    AdHideCalled = true;
    if (AdView) AdView->destroy();
}

// An event already on its way when its view was replaced must not reach the unit: it would act on the
// view that replaced it.
void BannerAd::subscribe(bool toFailures) {
    const auto self = engine::Ref<BannerAd>(this);
    // Held weakly because the view stores these handlers: a shared pointer here would make the
    // view keep itself alive.
    const std::weak_ptr<engine::ads::BannerSlot> view = AdView;
    const auto current = [self, view] {
        const auto live = view.lock();
        return self && live && self->AdView == live;
    };
    engine::ads::BannerSlotEvents events;
    events.loaded = mainThreadCallback(*this, [self, current] {
        if (current()) self->AdLoaded();
    });
    if (toFailures) {
        events.loadFailed = mainThreadCallback(*this, [self, current](const engine::ads::AdFailure& error) {
            if (current()) self->AdFailedtoLoad(error);
        });
    }
    AdView->setEvents(std::move(events));
}

void BannerAd::dropView() {
    if (!AdView) return;
    // The handlers go first, so the old view has none left to call while it is destroyed.
    AdView->setEvents({});
    AdView->destroy();
    AdView.reset();
}

}  // namespace bus
