#include "app/autoplay/autoplay.h"

#include <algorithm>

#include "app/host/exit_status.h"
#include "app/host/headless_host.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"
#include "progress/preference_keys.h"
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
    while (!finished() && frame()) {
    }
    double freeDrive = freeDriveFrom_ < 0 ? 0 : host_.hostSeconds() - freeDriveFrom_;
    host_.shutdown();
    const engine::Preferences& prefs = host_.engine().preferences();
    report_.summary(prefs, host_.hostSeconds(), freeDrive);
    if (soak_) return soakResult();
    return RunReport::careerComplete(prefs) ? kExitPassed : kExitFailed;
}

bool Autoplay::finished() {
    if (soak_) {
        const double longest = std::max(kLongestRun, soak_->levelsWanted() * kLongestLevel);
        return failure_ || soak_->done() || host_.hostSeconds() >= longest;
    }
    return host_.hostSeconds() >= kLongestRun || freeDriveOver();
}

bool Autoplay::frame() {
    if (!host_.frame()) return false;
    if (commits_) commits_->afterFrame(host_.engine().preferences());
    if (soak_ && (failure_ = soak_->afterFrame(host_))) return false;
    watchAd();
    const double now = host_.hostSeconds();
    const int scene = host_.scenes().activeSceneIndex();
    if (soak_) {
        chooseNextLevel();
    } else if (level_.careerEnded()) {
        screens_.wantFreeDrive();
    }
    // The autopilot keeps its feet off while the monkey has a pedal down.
    const bool monkeyDriving = monkey_ && monkey_->step(now);
    if (scene != bus::scenes::kLevel) {
        screens_.step(scene, now);
        return true;
    }
    level_.step(now);
    if (!monkeyDriving) driver_.step(now);
    if (level_.careerEnded() && !level_.inCareer() && freeDriveFrom_ < 0) freeDriveFrom_ = now;
    return true;
}

// Once the last level is open, the levels are played again in turn: the last one may take many tries,
// and the others are not to wait for it.
void Autoplay::chooseNextLevel() {
    if (host_.engine().preferences().getInt(bus::keys::kLevel) >= RunReport::kCareerLevels - 1)
        screens_.chooseLevel(soak_->played() % RunReport::kCareerLevels);
}

// The player sits through whatever covers the game, unless the monkey closes it early; a rewarded
// ad pays only when seen to the end.
void Autoplay::watchAd() {
    auto& network = host_.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
    auto overlay = network.currentOverlay();
    if (!overlay) return;
    const bool early = monkey_ && monkey_->closesAdEarly();
    // A rewarded ad pays once its play time is over, even when it is closed after that.
    const bool earns = !early || overlay->rewardEarned || overlay->secondsLeft <= 0;
    if (soak_ && earns && paysCoins(overlay->kind)) soak_->rewardEarned(host_.hostSeconds());
    if (early) {
        network.closeEarly();
    } else {
        network.watchToEnd();
    }
}

// The store's videos and the rewarded interstitial pay coins; the revive and free-drive videos do not.
bool Autoplay::paysCoins(engine::ads::AdKind kind) const {
    using engine::ads::AdKind;
    if (kind == AdKind::RewardedInterstitial) return true;
    return kind == AdKind::Rewarded && host_.scenes().activeSceneIndex() == bus::scenes::kVehicleStore;
}

bool Autoplay::freeDriveOver() {
    return freeDriveFrom_ >= 0 && host_.hostSeconds() - freeDriveFrom_ >= kFreeDriveSeconds;
}

int Autoplay::soakResult() {
    const MonkeyPlayer::Tally tally = monkey_ ? monkey_->tally() : MonkeyPlayer::Tally{};
    out_ << "soak: " << soak_->played() << " levels played (" << soak_->completed() << " completed, "
         << soak_->played() - soak_->completed() << " failed), " << tally.presses << " monkey presses, "
         << tally.pedalHolds << " pedal holds, " << tally.adAnswers << " ad answers flipped, "
         << tally.adsClosedEarly << " ads closed early, " << tally.pauses << " pauses, "
         << soak_->wallet().rewardsPaid() << " coin rewards paid, " << soak_->wallet().busesBought()
         << " buses bought, peak live objects " << soak_->peakObjects() << '\n';
    if (failure_) {
        out_ << "soak check failed: " << *failure_ << '\n';
        return kExitFailed;
    }
    if (!soak_->done()) {
        out_ << "soak check failed: only " << soak_->played() << " of " << soak_->levelsWanted()
             << " levels played in " << host_.hostSeconds() << " s of host time\n";
        return kExitFailed;
    }
    out_ << "soak: every check held\n";
    return kExitPassed;
}

}  // namespace app
