#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_format.h"
#include "platform/ads_sdk/banner_slot.h"
#include "platform/ads_sdk/full_screen_ad.h"

namespace engine {
class Engine;
}

namespace engine::ads {

using StartupCallback = std::function<void(const StartupReport&)>;
// Either an ad and no failure, or no ad and the failure.
using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdFailure>)>;

// The ad service the game talks to: a mediating network with its adapters. Every call returns at once;
// results and events come back later through the callbacks, on the main thread in a frame for the service
// the engine hands out (a raw service may call back from any thread).
class AdService {
  public:
    virtual ~AdService() = default;

    // May be called more than once; each call is answered once.
    virtual void initialize(StartupCallback done) = 0;
    virtual void setRequestSettings(RequestSettings settings) = 0;
    // The mediation partner's has-user-consent flag.
    virtual void setPartnerConsent(bool hasConsent) = 0;

    virtual void loadInterstitial(const std::string& unitId, const LoadRequest& request,
                                  LoadCallback done) = 0;
    virtual void loadRewarded(const std::string& unitId, const LoadRequest& request, LoadCallback done) = 0;
    virtual void loadRewardedInterstitial(const std::string& unitId, const LoadRequest& request,
                                          LoadCallback done) = 0;
    virtual void loadAppOpen(const std::string& unitId, Orientation orientation, const LoadRequest& request,
                             LoadCallback done) = 0;

    virtual std::shared_ptr<BannerSlot> createBanner(const std::string& unitId, BannerFormat format,
                                                     BannerPlacement placement) = 0;
};

// The platform's ad service for this engine, made on first use; its callbacks reach the game on the main
// thread in a frame. On the desktop it is the simulated network.
AdService& adService(Engine& engine);

}  // namespace engine::ads
