/*
 * Passes the ad requests of the game's screens on to the ad units wired in the scene. Startup runs
 * from initialize through the service's report to a routine that asks the units to load one after
 * another and then sets InitSucceded, which many requests check first. The banner calls share
 * IsBannerShown, so the top banner is requested once until a hide clears the flag. AdShown is
 * raised here and by units that show through showHeldAndReload; the app-open unit reads and clears
 * it on resume.
 */
#include "ads/ads_manager_wrapper.h"

#include <utility>

#include "ads/app_open.h"
#include "ads/banner_ad.h"
#include "ads/interstitial.h"
#include "ads/main_thread_callback.h"
#include "ads/rewarded.h"
#include "ads/rewarded_inter_panel.h"
#include "ads/rewarded_interstitial.h"
#include "ads/unlock_character_panel.h"
#include "platform/ads_sdk/ad_service.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "progress/run_wide_singleton.h"

namespace bus {

namespace {

constexpr const char* kLogPrefix = "Tobrix";
constexpr double kStartupStepSeconds = 0.2;

using TextHidePanel = void (AdsManagerWrapper::*)(const std::string&);

}  // namespace

// HidePanel is overloaded, so the cast to TextHidePanel is needed to pick the form that takes a
// name.
void AdsManagerWrapper::describe(engine::TypeBuilder<AdsManagerWrapper>& t) {
    t.name("AdsManagerWrapper")
        .field("_inter", &AdsManagerWrapper::_inter)
        .field("_rewarded", &AdsManagerWrapper::_rewarded)
        .field("_banner", &AdsManagerWrapper::_banner)
        .field("_rectBanner", &AdsManagerWrapper::_rectBanner)
        .field("_appOpen", &AdsManagerWrapper::_appOpen)
        .field("_rewardInter", &AdsManagerWrapper::_rewardInter)
        .field("RewardPanel", &AdsManagerWrapper::RewardPanel)
        .field("UnlockPanel", &AdsManagerWrapper::UnlockPanel)
        .field("InitSucceded", &AdsManagerWrapper::InitSucceded)
        .field("AdShown", &AdsManagerWrapper::AdShown)
        .field("testDeviceIds", &AdsManagerWrapper::testDeviceIds)
        .field("_log", &AdsManagerWrapper::_log)
        .field("NoRewardedNotifierPanel", &AdsManagerWrapper::NoRewardedNotifierPanel)
        .field("AdsNotifierPanel", &AdsManagerWrapper::AdsNotifierPanel)
        .op("initialize", &AdsManagerWrapper::initialize)
        .op("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial)
        .op("ShowCpinterstitial", &AdsManagerWrapper::ShowCpinterstitial)
        .op("ShowRewardedInterStitialHandler", &AdsManagerWrapper::ShowRewardedInterStitialHandler)
        .op("HideBanner", &AdsManagerWrapper::HideBanner)
        .op("HideRectBanner", &AdsManagerWrapper::HideRectBanner)
        .op("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen)
        .op("Log", &AdsManagerWrapper::Log)
        .op("HidePanel", static_cast<TextHidePanel>(&AdsManagerWrapper::HidePanel))
        .op("OnInitSuccessHandler", &AdsManagerWrapper::OnInitSuccessHandler);
}

void AdsManagerWrapper::awake() {
    engine::Time& time = engine().time();
    time.setTargetFrameRate(time.displayRefreshRate());
    registerRunWide(Instance, *this);
}

void AdsManagerWrapper::initialize(bool /*agree*/) {
    Log("Init Called");
    engine::ads::AdService& service = engine::ads::adService(engine());
    // The report may come back after this component is gone, so the callback holds a Ref and tests
    // it before the call.
    service.initialize(mainThreadCallback(
        *this, [self = engine::Ref<AdsManagerWrapper>(this)](const engine::ads::StartupReport& status) {
            if (self) self->initializationComplete(status);
        }));
    // An empty list sends no request settings at all.
    if (!testDeviceIds.empty()) service.setRequestSettings({testDeviceIds});
}

// A not-ready adapter is only reported: the others can still fill.
void AdsManagerWrapper::initializationComplete(const engine::ads::StartupReport& status) {
    for (const auto& [name, adapter] : status) {
        const char* state = adapter.ready ? " is initialized." : " not ready.";
        log().info(std::string(kLogPrefix) + "Adapter: " + name + state);
    }
    // Startup goes on whatever the adapters said, and also when the report is empty.
    OnInitSuccessHandler();
}

void AdsManagerWrapper::OnInitSuccessHandler() {
    startRoutine(OnInitSuccess());
}

// The loads are spread out so that the network is not asked for everything in the same instant.
engine::Routine AdsManagerWrapper::OnInitSuccess() {
    Log("Init Success");
    engine::ads::adService(engine()).setPartnerConsent(true);
    if (_inter) _inter->LoadAd();
    co_await engine::wait(kStartupStepSeconds);
    if (_rewarded) _rewarded->LoadAd();
    co_await engine::wait(kStartupStepSeconds);
    if (_rewardInter) _rewardInter->LoadAd();
    co_await engine::wait(kStartupStepSeconds);
    // LoadAd would start a new pass and ignore the answer to the one under way, so a load already
    // running is left alone.
    if (_appOpen && !_appOpen->AdLoading) _appOpen->LoadAd();
    // Set last, so gated requests are dropped until every wired unit has had its turn. It does not
    // wait for the answers: true means startup is done, not that an ad is held.
    InitSucceded = true;
}

// With no ad held nothing appears, but the unit uses the request to start a load unless one is
// already running.
void AdsManagerWrapper::ShowInterstitial() {
    if (InitSucceded && _inter) _inter->ShowAd();
}

bool AdsManagerWrapper::IsInterstitialAvailable() const {
    return InitSucceded && _inter && _inter->IsAdAvailable();
}

// Availability is checked first, so without an ad the unit is not called at all and _Reward is
// dropped without running.
void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> _Reward) {
    if (IsRewardedVideoAvailable()) _rewarded->ShowAd(std::move(_Reward));
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const {
    return InitSucceded && _rewarded && _rewarded->IsAdAvailable();
}

void AdsManagerWrapper::ShowRewardedInterStitial(std::function<void()> _Reward) {
    if (InitSucceded && _rewardInter) _rewardInter->ShowAd(std::move(_Reward));
}

bool AdsManagerWrapper::isRewardedInterStitialAvailable() {
    return InitSucceded && _rewardInter && _rewardInter->IsAdAvailable();
}

// True when a rewarded interstitial is held; otherwise gets one loading, unless one already is.
bool AdsManagerWrapper::rewardedInterstitialHeld() {
    if (!_rewardInter) return false;
    return _rewardInter->IsAdAvailable();
}

// A held rewarded interstitial is offered through its panel rather than shown directly; the plain
// interstitial stands in only when none is held.
void AdsManagerWrapper::ShowRewardedInterStitialHandler() {
    if (rewardedInterstitialHeld()) {
        if (RewardPanel) RewardPanel->object().setActive(true);
        return;
    }
    ShowInterstitial();
}

void AdsManagerWrapper::ShowRewardedHandler(std::function<void()> Reward) {
    if (!rewardedInterstitialHeld() || !UnlockPanel) return;
    // The reward is stored before the panel is activated, so it is already in place when the panel
    // opens.
    UnlockPanel->Reward = std::move(Reward);
    UnlockPanel->object().setActive(true);
}

void AdsManagerWrapper::ShowBanner(engine::ads::BannerPlacement adPosition,
                                   engine::ads::BannerFormat /*_adSize*/) {
    // While the flag is set a further request is dropped, even one for another position. This call
    // does not check InitSucceded, so it can run before startup is done.
    if (IsBannerShown) return;
    IsBannerShown = true;
    if (_banner) _banner->ShowAd(adPosition, adaptiveSize);
}

void AdsManagerWrapper::HideBanner() {
    if (!InitSucceded) return;
    // Cleared even when no banner unit is wired; otherwise the next ShowBanner would be dropped.
    IsBannerShown = false;
    if (_banner) _banner->HideAd();
}

// The top banner and the rectangle never share the screen.
void AdsManagerWrapper::ShowRectBanner(engine::ads::BannerPlacement adPosition,
                                       engine::ads::BannerFormat _adsize) {
    if (!InitSucceded) return;
    if (_rectBanner) _rectBanner->ShowAd(adPosition, _adsize);
    // This also clears IsBannerShown, without which the ShowBanner in HideRectBanner would be
    // dropped and the top banner would not return.
    HideBanner();
}

void AdsManagerWrapper::HideRectBanner() {
    if (!InitSucceded) return;
    if (_rectBanner) _rectBanner->HideAd();
    // Runs whether or not a rectangle was up; if the top banner is already marked as shown, the
    // request is dropped.
    ShowBanner(engine::ads::BannerPlacement::Top, adaptiveSize);
}

// Set even when no ad was ready, so the resume that follows the splash never stacks a second one.
void AdsManagerWrapper::ShowAppOpen() {
    if (!InitSucceded) return;
    if (_appOpen) _appOpen->ShowAd();
    AdShown = true;
}

void AdsManagerWrapper::Log(const std::string& text) {
    log().error(kLogPrefix + text);
    // The text field gets the message without the prefix, and each message replaces the one
    // before.
    if (_log) _log->text = text;
}

void AdsManagerWrapper::HidePanel(engine::SceneObject& Panel) {
    Panel.setActive(false);
}

// Only active objects are found by name, and a panel that is not found has nothing left to hide.
void AdsManagerWrapper::HidePanel(const std::string& Panel) {
    if (engine::SceneObject* panel = world().find(Panel)) HidePanel(*panel);
}

}  // namespace bus
