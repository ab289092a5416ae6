#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_service.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/full_screen_ad.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// What every full-screen ad unit shares: at most one loaded ad, loaded by trying its unit ids in order
// of preference until one fills.
class FullScreenAdUnit : public engine::Component {
  public:
    void LoadAd();
    bool holdsAd() const { return AdView != nullptr; }

    std::shared_ptr<engine::ads::FullScreenAd> AdView;
    std::vector<std::string> AdUnitID;
    int AdCount = 0;
    bool AdLoading = false;

  protected:
    // Only the interstitial and rewarded units write their loads to the log.
    FullScreenAdUnit(engine::ads::AdKind kind, bool logsLoads) : kind_(kind), logsLoads_(logsLoads) {}

    template <class T>
    static void describeUnit(engine::TypeBuilder<T>& t) {
        t.field("AdUnitID", &FullScreenAdUnit::AdUnitID)
            .field("AdCount", &FullScreenAdUnit::AdCount)
            .field("AdLoading", &FullScreenAdUnit::AdLoading)
            .op("LoadAd", &FullScreenAdUnit::LoadAd);
    }

    virtual void adLoaded() {}

    // Puts the held ad up, if any, and starts the next pass at once unless a load is under way.
    void showHeldAndReload(engine::ads::RewardCallback rewardEarned);
    void logThroughManager(const std::string& text) const;

  private:
    void requestAd(const std::string& unitId, engine::ads::LoadCallback done);
    void loadResult(std::uint64_t pass, std::shared_ptr<engine::ads::FullScreenAd> ad,
                    std::optional<engine::ads::AdFailure> failure);
    void loadFailed(const std::string& message);

    // Each load gets a number, so the late answer to a load that a newer one replaced is ignored: two
    // answers for one unit would run two fall-back chains side by side.
    std::uint64_t currentLoad_ = 0;
    const engine::ads::AdKind kind_;
    const bool logsLoads_;
};

}  // namespace bus
