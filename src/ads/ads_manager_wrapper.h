#pragma once

#include <functional>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_format.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"

namespace bus {

// The one entry point through which every screen asks for ads. Requests are fire-and-forget: a request
// that cannot be served is dropped, and a reward callback then never runs.
class AdsManagerWrapper : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AdsManagerWrapper>& t) {
        t.name("AdsManagerWrapper")
            .op("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial)
            .op("ShowRewardedInterStitialHandler", &AdsManagerWrapper::ShowRewardedInterStitialHandler)
            .op("HideRectBanner", &AdsManagerWrapper::HideRectBanner);
    }

    inline static engine::Ref<AdsManagerWrapper> Instance;

    void ShowInterstitial();
    void ShowRewardedVideo(std::function<void()> _Reward);
    void ShowRewardedInterStitialHandler();
    void ShowRectBanner(engine::ads::BannerPlacement adPosition, engine::ads::BannerFormat _adsize);
    void HideRectBanner();
};

}  // namespace bus
