/*
 * Passes show requests to the network as a shared pointer, so the network can keep the ad alive.
 */
#include "platform/ads_sdk/simulated_full_screen_ad.h"

#include <utility>

#include "platform/ads_sdk/simulated_ad_network.h"

namespace engine::ads {

void SimulatedFullScreenAd::setEvents(FullScreenAdEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

void SimulatedFullScreenAd::show(RewardCallback rewardEarned) {
    network_.show(shared_from_this(), std::move(rewardEarned));
}

FullScreenAdEvents SimulatedFullScreenAd::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

bool SimulatedFullScreenAd::claimShow() {
    std::lock_guard lock(mutex_);
    // exchange returns the old flag: the first call finds false and returns true, later ones find
    // true and return false.
    return !std::exchange(shown_, true);
}

}  // namespace engine::ads
