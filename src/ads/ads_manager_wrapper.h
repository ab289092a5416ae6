/*
 * Declares the component that stands between the game's screens and the ad units. Units and panels
 * are held by reference, and callers reach the component through Instance. State kept between
 * calls is small: whether startup is done, whether the top banner was requested, and whether the
 * next resume follows an ad.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_format.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/text.h"

namespace bus {

// Forward declarations are enough for the Ref members; the full types are included where they are
// used.
class AppOpen;
class BannerAd;
class Interstitial;
class Rewarded;
class RewardedInterPanel;
class RewardedInterstitial;
class UnlockCharacterPanel;

// The one entry point through which every screen asks for ads. Requests are fire-and-forget: a request
// that cannot be served is dropped, and a reward callback then never runs.
class AdsManagerWrapper : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AdsManagerWrapper>& t);

    // Can be empty, so callers test it before each use.
    inline static engine::Ref<AdsManagerWrapper> Instance;

    void awake() override;

    void initialize(bool agree);
    void ShowInterstitial();
    void ShowCpinterstitial() {}
    bool IsInterstitialAvailable() const;
    void ShowRewardedVideo(std::function<void()> _Reward);
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedInterStitial(std::function<void()> _Reward);
    bool isRewardedInterStitialAvailable();
    void ShowRewardedInterStitialHandler();
    void ShowRewardedHandler(std::function<void()> Reward);
    void ShowBanner(engine::ads::BannerPlacement adPosition, engine::ads::BannerFormat _adSize);
    void HideBanner();
    void ShowRectBanner(engine::ads::BannerPlacement adPosition, engine::ads::BannerFormat _adsize);
    void HideRectBanner();
    void ShowAppOpen();
    void Log(const std::string& text);
    void HidePanel(engine::SceneObject& Panel);
    // The form a button in a scene can bind: the panel by its path or unique name.
    void HidePanel(const std::string& Panel);
    void OnInitSuccessHandler();

    engine::Ref<Interstitial> _inter;
    engine::Ref<Rewarded> _rewarded;
    // The top banner and the rectangle have a unit each, so each keeps its own view, id position
    // and hide state.
    engine::Ref<BannerAd> _banner;
    engine::Ref<BannerAd> _rectBanner;
    engine::Ref<AppOpen> _appOpen;
    engine::Ref<RewardedInterstitial> _rewardInter;
    engine::Ref<RewardedInterPanel> RewardPanel;
    engine::Ref<UnlockCharacterPanel> UnlockPanel;
    bool InitSucceded = false;
    // Tells AppOpen that the next resume comes from an ad: it clears the flag then and shows
    // nothing, and the resume after that counts as usual.
    bool AdShown = false;
    std::vector<std::string> testDeviceIds;
    // The size each top banner gets, whatever size the caller of ShowBanner passes.
    engine::ads::BannerFormat adaptiveSize = engine::ads::BannerFormat::adaptive(
        engine::ads::Orientation::Landscape, engine::ads::BannerFormat::kScreenWidth);
    engine::Ref<engine::Text> _log;
    engine::Ref<engine::SceneObject> NoRewardedNotifierPanel;
    // AppOpen puts this up just before its ad and takes it down when the ad closes.
    engine::Ref<engine::SceneObject> AdsNotifierPanel;

  private:
    void initializationComplete(const engine::ads::StartupReport& status);
    engine::Routine OnInitSuccess();
    bool rewardedInterstitialHeld();

    // Records that the top banner was requested, not that a view has loaded.
    bool IsBannerShown = false;
};

}  // namespace bus
