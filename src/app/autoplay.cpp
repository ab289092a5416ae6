/*
 * Runs the host frame by frame and plays whatever scene is active: one navigator works the menus,
 * another works the level together with the driving autopilot. Within a frame the host goes first,
 * then the commit report, then any ad, and only then the scene. The run ends at the time limit,
 * after the free drive, or when the host yields no frame, and its result is read from the stored
 * preferences.
 */
#include "app/autoplay.h"

#include "app/exit_status.h"
#include "app/headless_host.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/scene_manager.h"
#include "progress/scene_contract.h"

namespace app {

Autoplay::Autoplay(HeadlessHost& host, std::ostream& out)
    : host_(host),
      out_(out),
      report_(out),
      screens_(host.engine()),
      level_(host.engine(), report_),
      driver_(host.engine()) {}

int Autoplay::run() {
    while (host_.hostSeconds() < kLongestRun && !freeDriveOver() && frame()) {
    }
    // A negative start means free drive never began, so its length counts as 0.
    double freeDrive = freeDriveFrom_ < 0 ? 0 : host_.hostSeconds() - freeDriveFrom_;
    host_.shutdown();
    const engine::Preferences& prefs = host_.engine().preferences();
    report_.summary(prefs, host_.hostSeconds(), freeDrive);
    return RunReport::careerComplete(prefs) ? kExitPassed : kExitFailed;
}

bool Autoplay::frame() {
    if (!host_.frame()) return false;
    if (commits_) commits_->afterFrame(host_.engine().preferences());
    watchAd();
    const double now = host_.hostSeconds();
    const int scene = host_.scenes().activeSceneIndex();
    if (level_.careerEnded()) screens_.wantFreeDrive();
    if (scene != bus::scenes::kLevel) {
        screens_.step(scene, now);
        return true;
    }
    level_.step(now);
    driver_.step(now);
    // Only the first level frame outside the finished career sets the start.
    if (level_.careerEnded() && !level_.inCareer() && freeDriveFrom_ < 0) freeDriveFrom_ = now;
    return true;
}

// The player sits through whatever covers the game; a rewarded video pays only when seen to the end.
void Autoplay::watchAd() {
    auto& network = host_.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
    if (network.currentOverlay()) network.watchToEnd();
}

bool Autoplay::freeDriveOver() {
    return freeDriveFrom_ >= 0 && host_.hostSeconds() - freeDriveFrom_ >= kFreeDriveSeconds;
}

}  // namespace app
