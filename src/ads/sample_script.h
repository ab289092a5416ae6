#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// A test panel with one button per ad manager request, for trying the ad setup on a device.
class SampleScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SampleScript>& t) {
        t.name("SampleScript")
            .op("initialize", &SampleScript::initialize)
            .op("ShowInterstitial", &SampleScript::ShowInterstitial)
            .op("ShowRewardedVideo", &SampleScript::ShowRewardedVideo)
            .op("ShowSmartBanner", &SampleScript::ShowSmartBanner)
            .op("ShowRectBanner", &SampleScript::ShowRectBanner)
            .op("HideRectBanner", &SampleScript::HideRectBanner)
            .op("HideBanner", &SampleScript::HideBanner)
            .op("ShowAppOpen", &SampleScript::ShowAppOpen);
    }

    void initialize(bool agree);
    void ShowInterstitial() {}
    void ShowRewardedVideo();
    void ShowSmartBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void HideBanner();
    void ShowAppOpen();
};

}  // namespace bus
