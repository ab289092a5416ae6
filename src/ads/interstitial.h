#pragma once

#include "ads/full_screen_ad_unit.h"

namespace bus {

class Interstitial : public FullScreenAdUnit {
  public:
    static void describe(engine::TypeBuilder<Interstitial>& t) {
        t.name("Interstitial").op("ShowAd", &Interstitial::ShowAd);
        describeUnit(t);
    }

    void ShowAd();
    bool IsAdAvailable() const { return holdsAd(); }

  protected:
    void requestAd(engine::ads::AdService& service, const std::string& unitId,
                   engine::ads::LoadCallback done) override;
    bool logsLoads() const override { return true; }
};

}  // namespace bus
