#pragma once

#include <memory>

#include "ads/full_screen_ad_unit.h"
#include "platform/engine/core/routine.h"

namespace bus {

// Holds one app-open ad: shown when the ad manager asks, and by itself when the player comes back from
// the background, at most once per 30 seconds on that path and never on the way back from another
// full-screen ad.
class AppOpen : public FullScreenAdUnit {
  public:
    static constexpr double kResumeGapSeconds = 30;
    static constexpr double kShowDelaySeconds = 0.1;
    static constexpr float kReloadDelaySeconds = 0.5f;

    static void describe(engine::TypeBuilder<AppOpen>& t) {
        t.name("AppOpen")
            .op("ShowAd", &AppOpen::ShowAd)
            .op("ShowBannerOnClose", &AppOpen::ShowBannerOnClose)
            .op("setTime1ForAds", &AppOpen::setTime1ForAds);
        describeUnit(t);
    }

    // UTC seconds from which the gap of the resume path is measured.
    inline static double Time1ForAds = 0;

    AppOpen() : FullScreenAdUnit(engine::ads::AdKind::AppOpen, false) {}

    void start() override { setTime1ForAds(); }
    void onApplicationPause(bool pause) override;

    void ShowAd();
    void ShowBannerOnClose();
    bool isDealayCompleteForAds();
    void setTime1ForAds();

  protected:
    void adLoaded() override;

  private:
    engine::Routine ShowDelayedAd(std::shared_ptr<engine::ads::FullScreenAd> ad);
};

}  // namespace bus
