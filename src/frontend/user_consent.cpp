/*
 * Holds the start-up flow back until consent is stored, then prepares ads and moves to the loading
 * scene. start takes the short way when an answer exists; otherwise Ok, called from the panel,
 * does the same work and stores the answer. Both ways meet in leavePanel, which hides the panel
 * and starts the timed routine.
 */
#include "frontend/user_consent.h"

#include "ads/ads_manager_wrapper.h"
#include "frontend/screen_support.h"
#include "frontend/store_links.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"
#include "progress/preference_keys.h"
#include "progress/scene_contract.h"

namespace bus {

namespace {

constexpr int kConsentPanel = 1;

void initializeAds() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->initialize(false);
}

}  // namespace

// Until the player has answered, nothing starts: not even the ads.
void UserConsent::start() {
    // Only the presence of the key counts, not its value.
    if (!engine().preferences().hasKey(keys::kUserConsent)) {
        screen::setChildActive(*this, &object(), kConsentPanel, true, "consent panel");
        return;
    }
    log().error("rherhwrhe");
    initializeAds();
    leavePanel();
}

void UserConsent::Ok() {
    // The ads are initialized before the routine starts, so its waits give them time to get ready.
    initializeAds();
    engine().preferences().setInt(keys::kUserConsent, 1);
    screen::sendEvent("UserConsentAccept");
    leavePanel();
}

void UserConsent::PrivacyPolicy() {
    links::open(*this, links::page(privacy_policy_site, links::kPrivacyPolicy));
}

void UserConsent::loadingScene() {
    startRoutine(LoadMainScene());
}

void UserConsent::leavePanel() {
    screen::setChildActive(*this, &object(), kConsentPanel, false, "consent panel");
    loadingScene();
}

engine::Routine UserConsent::LoadMainScene() {
    co_await engine::wait(kFirstWaitSeconds);
    if (AdsManagerWrapper::Instance) log().error("OpenAdFromSplash");
    // The two waits add up to 8 + 3 = 11 seconds before the ad is requested, and the scene load
    // follows whether or not there is an ads manager.
    co_await engine::wait(kAdWaitSeconds);
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowAppOpen();
    engine().system<engine::SceneManager>().loadScene(scenes::kLoading);
}

}  // namespace bus
