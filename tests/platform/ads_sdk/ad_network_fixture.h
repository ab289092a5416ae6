#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/ad_service.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/engine_system.h"
#include "platform/engine/core/log.h"

namespace adstest {

namespace fs = std::filesystem;
using namespace engine::ads;

inline constexpr AdKind kFullScreenKinds[] = {AdKind::Interstitial, AdKind::Rewarded,
                                              AdKind::RewardedInterstitial, AdKind::AppOpen};

// A folder of the test's own, removed afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("bus_ads_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() { fs::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline void loadKind(AdService& service, AdKind kind, const std::string& unitId, LoadCallback done) {
    switch (kind) {
        case AdKind::Interstitial:
            return service.loadInterstitial(unitId, {}, std::move(done));
        case AdKind::Rewarded:
            return service.loadRewarded(unitId, {}, std::move(done));
        case AdKind::RewardedInterstitial:
            return service.loadRewardedInterstitial(unitId, {}, std::move(done));
        case AdKind::AppOpen:
            return service.loadAppOpen(unitId, Orientation::Landscape, {}, std::move(done));
        case AdKind::Banner:
            break;
    }
    ADD_FAILURE() << "banners load through a slot";
}

// Tells the journal when the app goes behind an ad and comes back, as the game's components are told.
class PauseJournal : public engine::EngineSystem {
  public:
    // Where the host's own parts stand, after the network.
    explicit PauseJournal(std::vector<std::string>& journal)
        : EngineSystem(engine::SystemSlot::HostInput), journal_(journal) {}
    void onApplicationPause(bool paused) override { journal_.push_back(paused ? "pause" : "resume"); }

  private:
    std::vector<std::string>& journal_;
};

// The engine as the game runs it, with the simulated network made through the engine, on a manual clock
// and in-memory settings. Every callback the test receives is checked for the main thread.
class AdNetworkTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    struct LoadResult {
        std::shared_ptr<FullScreenAd> ad;
        std::optional<AdFailure> failure;
    };

    explicit AdNetworkTest(engine::EngineOptions options = {}) : engine(clock, std::move(options)) {
        engine.log().setSink(&logLines);
        engine.addSystem(pauses);
    }
    ~AdNetworkTest() override { engine.removeSystem(pauses); }

    SimulatedAdNetwork& network() { return engine.system<SimulatedAdNetworkSystem>().network(); }
    AdService& service() { return adService(engine); }

    void frame() {
        clock.advance(kFrame);
        engine.step();
    }
    // Frames until this much more time has passed on the engine's clock.
    void runFor(double seconds) {
        const double end = clock.seconds() + seconds;
        while (clock.seconds() + 1e-9 < end)
            frame();
    }

    void noteMainThread() {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
    }
    LoadCallback recordInto(std::vector<LoadResult>& results) {
        return [this, &results](std::shared_ptr<FullScreenAd> ad, std::optional<AdFailure> failure) {
            noteMainThread();
            results.push_back({std::move(ad), std::move(failure)});
        };
    }
    // Loads a filled ad, or fails the test and returns none.
    std::shared_ptr<FullScreenAd> loaded(AdKind kind, const std::string& unitId) {
        std::vector<LoadResult> results;
        loadKind(service(), kind, unitId, recordInto(results));
        runFor(1.0);
        if (results.size() != 1 || !results[0].ad) {
            ADD_FAILURE() << "no ad for " << unitId;
            return nullptr;
        }
        return results[0].ad;
    }
    // Writes each event of the ad into the journal.
    void journalEvents(FullScreenAd& ad) {
        ad.setEvents({.opened = [this] { note("opened"); },
                      .closed = [this] { note("closed"); },
                      .showFailed = [this](const AdFailure& f) { note("show failed: " + f.message); }});
    }
    RewardCallback journalReward() {
        return [this](const EarnedReward& reward) { note("reward " + std::to_string(reward.amount)); };
    }
    void note(std::string entry) {
        noteMainThread();
        journal.push_back(std::move(entry));
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    int offMainThread = 0;
    std::vector<std::string> journal;
    PauseJournal pauses{journal};
    engine::ManualClock clock;
    engine::CapturingLogSink logLines;
    engine::Engine engine;
};

}  // namespace adstest
