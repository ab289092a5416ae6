#include "ads/rewarded_interstitial.h"

#include <utility>

namespace bus {

// Asking is also how an idle unit gets going again.
bool RewardedInterstitial::IsAdAvailable() {
    if (holdsAd()) return true;
    if (!AdLoading) LoadAd();
    return false;
}

void RewardedInterstitial::requestAd(engine::ads::AdService& service, const std::string& unitId,
                                     engine::ads::LoadCallback done) {
    service.loadRewardedInterstitial(unitId, {}, std::move(done));
}

}  // namespace bus
