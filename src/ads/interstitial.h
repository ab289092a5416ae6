/*
 * Declares the unit for plain interstitials, which takes its loading from the shared base and has
 * its loads logged.
 */
#pragma once

#include "ads/full_screen_ad_unit.h"

namespace bus {

class Interstitial : public FullScreenAdUnit {
  public:
    static void describe(engine::TypeBuilder<Interstitial>& t) {
        t.name("Interstitial").op("ShowAd", &Interstitial::ShowAd);
        describeUnit(t);
    }

    Interstitial() : FullScreenAdUnit(engine::ads::AdKind::Interstitial, true) {}

    void ShowAd();
    bool IsAdAvailable() const { return holdsAd(); }
};

}  // namespace bus
