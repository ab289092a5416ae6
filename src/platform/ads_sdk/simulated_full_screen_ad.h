#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/ads_sdk/full_screen_ad.h"

namespace engine::ads {

class SimulatedAdNetwork;

// A filled full-screen ad of the simulated network. Its handlers are read on the network's thread and
// set on the game's, hence the lock. It must not outlive its network; letting go of it needs nothing from
// the network, so one still waiting in the main-thread queue at shutdown is harmless.
class SimulatedFullScreenAd : public FullScreenAd,
                              public std::enable_shared_from_this<SimulatedFullScreenAd> {
  public:
    SimulatedFullScreenAd(SimulatedAdNetwork& network, AdKind kind, std::string unitId,
                          Orientation orientation)
        : network_(network), kind_(kind), unitId_(std::move(unitId)), orientation_(orientation) {}

    AdKind kind() const override { return kind_; }
    const std::string& unitId() const override { return unitId_; }
    Orientation orientation() const { return orientation_; }

    void setEvents(FullScreenAdEvents events) override;
    void show(RewardCallback rewardEarned = {}) override;

    FullScreenAdEvents events() const;
    // True the first time only: an ad object shows once.
    bool claimShow();

  private:
    SimulatedAdNetwork& network_;
    const AdKind kind_;
    const std::string unitId_;
    const Orientation orientation_;
    mutable std::mutex mutex_;
    FullScreenAdEvents events_;
    bool shown_ = false;
};

}  // namespace engine::ads
