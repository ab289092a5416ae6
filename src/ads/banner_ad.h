#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_format.h"
#include "platform/ads_sdk/banner_slot.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Keeps one banner view on screen at a position and size, loaded from its unit ids in order of
// preference. A loaded view shows itself; the unit only creates, replaces and destroys views.
class BannerAd : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<BannerAd>& t) {
        t.name("BannerAd")
            .field("AdUnitID", &BannerAd::AdUnitID)
            .field("AdCount", &BannerAd::AdCount)
            .field("AdLoading", &BannerAd::AdLoading)
            .field("AdHideCalled", &BannerAd::AdHideCalled)
            .op("LoadAd", &BannerAd::LoadAd)
            .op("HideAd", &BannerAd::HideAd);
    }

    void ShowAd(engine::ads::BannerPlacement adPosition, engine::ads::BannerFormat _adSize);
    void HideAd();
    void LoadAd();
    void AdLoaded();
    void AdFailedtoLoad(const engine::ads::AdFailure& error);

    std::shared_ptr<engine::ads::BannerSlot> AdView;
    std::vector<std::string> AdUnitID;
    int AdCount = 0;
    bool AdLoading = false;
    engine::ads::BannerFormat BannerSize = engine::ads::BannerFormat::smart();
    engine::ads::BannerPlacement BannerPos = engine::ads::BannerPlacement::Top;
    bool AdHideCalled = false;

  private:
    void subscribe(bool toFailures);
    void dropView();
};

}  // namespace bus
