#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads_sdk/banner_slot.h"

namespace engine::ads {

class SimulatedAdNetwork;

// A banner slot of the simulated network: on screen once a load has filled, unless hidden or destroyed.
// The network only watches it, so dropping the last reference takes it off screen. It must not outlive
// its network.
class SimulatedBannerSlot : public BannerSlot, public std::enable_shared_from_this<SimulatedBannerSlot> {
  public:
    SimulatedBannerSlot(SimulatedAdNetwork& network, std::string unitId, BannerFormat format,
                        BannerPlacement placement)
        : network_(network), unitId_(std::move(unitId)), format_(format), placement_(placement) {}

    const std::string& unitId() const override { return unitId_; }
    BannerFormat format() const override { return format_; }
    BannerPlacement placement() const override { return placement_; }

    void setEvents(BannerSlotEvents events) override;
    void load(const LoadRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;

    bool onScreen() const;
    // Records how a load ended; the handlers to tell, or none once the slot is destroyed.
    std::optional<BannerSlotEvents> finishLoad(bool filled);

  private:
    SimulatedAdNetwork& network_;
    const std::string unitId_;
    const BannerFormat format_;
    const BannerPlacement placement_;
    mutable std::mutex mutex_;
    BannerSlotEvents events_;
    bool filled_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

}  // namespace engine::ads
