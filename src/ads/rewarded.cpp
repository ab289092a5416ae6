/*
 * Passes a rewarded load to the ad service, giving up the completion callback to it.
 */
#include "ads/rewarded.h"

#include <utility>

namespace bus {

void Rewarded::requestAd(engine::ads::AdService& service, const std::string& unitId,
                         engine::ads::LoadCallback done) {
    service.loadRewarded(unitId, {}, std::move(done));
}

}  // namespace bus
