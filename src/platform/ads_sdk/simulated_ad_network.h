#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/ad_delivery.h"
#include "platform/ads_sdk/ad_network_config.h"
#include "platform/ads_sdk/ad_service.h"
#include "platform/ads_sdk/driven_timer_thread.h"

namespace engine::ads {

class SimulatedBannerSlot;
class SimulatedFullScreenAd;

// The desktop's stand-in for a real ad network. Each unit id fills or fails after its latency, as its
// settings say; results and events come from the network's own thread through the delivery. A shown
// full-screen ad stays on screen as an overlay until the player watches it to the end or closes it, and
// covers the app meanwhile. Time moves only through advanceTo. Whatever a call makes due at once has
// reached the delivery by the time the call returns, so a call made between frames is answered in the
// next frame, the same in every run.
class SimulatedAdNetwork : public AdService {
  public:
    static constexpr const char* kRewardType = "reward";

    // The full-screen ad on screen, for the host to draw.
    struct Overlay {
        AdKind kind;
        std::string unitId;
        double secondsLeft;  // Of its play time; a rewarded ad has earned its reward at 0.
        bool rewardEarned;
    };
    struct ShownAd {
        AdKind kind;
        std::string unitId;
        bool operator==(const ShownAd&) const = default;
    };
    struct VisibleBanner {
        std::string unitId;
        BannerFormat format;
        BannerPlacement placement;
    };

    explicit SimulatedAdNetwork(AdDelivery& delivery, AdNetworkConfig config = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void initialize(StartupCallback done) override;
    void setRequestSettings(RequestSettings settings) override;
    void setPartnerConsent(bool hasConsent) override;
    void loadInterstitial(const std::string& unitId, const LoadRequest& request, LoadCallback done) override;
    void loadRewarded(const std::string& unitId, const LoadRequest& request, LoadCallback done) override;
    void loadRewardedInterstitial(const std::string& unitId, const LoadRequest& request,
                                  LoadCallback done) override;
    void loadAppOpen(const std::string& unitId, Orientation orientation, const LoadRequest& request,
                     LoadCallback done) override;
    std::shared_ptr<BannerSlot> createBanner(const std::string& unitId, BannerFormat format,
                                             BannerPlacement placement) override;

    // Seconds on the clock that drives the network; everything due by then is handed to the delivery
    // soon after, and by the time settle returns.
    void advanceTo(double seconds) { timers_.advanceTo(seconds); }
    void settle() { timers_.settle(); }

    // Takes effect for loads asked for from now on; not written to the settings file.
    void setFill(std::string_view kindOrUnit, bool fill, std::string failure = {});
    void setLatency(std::string_view kindOrUnit, double seconds);

    RequestSettings requestSettings() const;
    std::optional<bool> partnerConsent() const;

    std::optional<Overlay> currentOverlay() const;
    // Both close the overlay, and return false when there is none. Watching to the end earns a rewarded
    // ad's reward if it has not been earned yet; closing early earns nothing more.
    bool watchToEnd();
    bool closeEarly();
    // The full-screen ads put on screen since the last mark.
    std::vector<ShownAd> shownLog() const;
    void markShownLog();
    std::vector<VisibleBanner> visibleBanners() const;

  private:
    friend class SimulatedFullScreenAd;
    friend class SimulatedBannerSlot;

    struct Showing {
        std::shared_ptr<SimulatedFullScreenAd> ad;
        RewardCallback reward;
        double endsAt = 0;
        bool rewardEarned = false;
    };

    void load(AdKind kind, const std::string& unitId, Orientation orientation, LoadCallback done);
    AdNetworkConfig::Answer answerFor(AdKind kind, const std::string& unitId) const;
    void show(std::shared_ptr<SimulatedFullScreenAd> ad, RewardCallback rewardEarned);
    void putUp(std::shared_ptr<SimulatedFullScreenAd> ad, RewardCallback rewardEarned);
    void refuseShow(std::shared_ptr<SimulatedFullScreenAd> ad, std::string why);
    void finishPlaying(const SimulatedFullScreenAd& ad);
    bool close(bool watched);
    void loadBanner(std::shared_ptr<SimulatedBannerSlot> slot);
    void after(double latency, DrivenTimerThread::Task task);
    void handOver();

    AdDelivery& delivery_;
    mutable std::mutex mutex_;
    AdNetworkConfig config_;
    RequestSettings requestSettings_;
    std::optional<bool> partnerConsent_;
    std::optional<Showing> showing_;
    std::vector<ShownAd> shownSinceMark_;
    std::vector<std::weak_ptr<SimulatedBannerSlot>> banners_;
    DrivenTimerThread timers_;  // Last: its thread stops before anything its tasks use goes away.
};

}  // namespace engine::ads
