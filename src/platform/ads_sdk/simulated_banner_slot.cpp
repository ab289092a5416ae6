/*
 * Keeps a banner's handlers and its filled, hidden and destroyed state behind one lock. A load
 * request goes out through the network, and its outcome comes back through finishLoad, which
 * copies the handlers out so that they can be called without the lock.
 */
#include "platform/ads_sdk/simulated_banner_slot.h"

#include "platform/ads_sdk/simulated_ad_network.h"

namespace engine::ads {

void SimulatedBannerSlot::setEvents(BannerSlotEvents events) {
    std::lock_guard lock(mutex_);
    if (!destroyed_) events_ = std::move(events);
}

void SimulatedBannerSlot::load(const LoadRequest& /*request*/) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
    }
    // Reached with the lock released: the mutex is not recursive, so a call back into this slot
    // would deadlock.
    network_.loadBanner(shared_from_this());
}

void SimulatedBannerSlot::show() {
    std::lock_guard lock(mutex_);
    hidden_ = false;
}

void SimulatedBannerSlot::hide() {
    std::lock_guard lock(mutex_);
    hidden_ = true;
}

void SimulatedBannerSlot::destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    events_ = {};
}

bool SimulatedBannerSlot::onScreen() const {
    std::lock_guard lock(mutex_);
    return filled_ && !hidden_ && !destroyed_;
}

std::optional<BannerSlotEvents> SimulatedBannerSlot::finishLoad(bool filled) {
    std::lock_guard lock(mutex_);
    if (destroyed_) return std::nullopt;
    filled_ = filled;
    return events_;
}

}  // namespace engine::ads
