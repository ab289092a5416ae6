#include "ads/interstitial.h"

#include <utility>

namespace bus {

void Interstitial::ShowAd() {
    showHeldAndReload({});
}

void Interstitial::requestAd(engine::ads::AdService& service, const std::string& unitId,
                             engine::ads::LoadCallback done) {
    service.loadInterstitial(unitId, {}, std::move(done));
}

}  // namespace bus
