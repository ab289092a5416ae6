#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/ads_fixture.h"
#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/ad_network_config.h"
#include "platform/engine/core/engine_system.h"
#include "platform/engine/scene/scene_manager.h"

namespace adsgame {
namespace {

using engine::ads::AdKind;
using engine::ads::isRewardedKind;

// Short play times, so that thousands of requests put many ads on screen.
constexpr const char* kQuickAdsSettings = R"({
  "startup": {"latency": 0.1, "adapters": {"alpha": {"ready": true}}},
  "kinds": {"interstitial": {"latency": 0.1, "playSeconds": 0.5}, "rewarded": {"latency": 0.1, "playSeconds": 1},
            "rewarded-interstitial": {"latency": 0.1, "playSeconds": 1},
            "app-open": {"latency": 0.1, "playSeconds": 0.5}, "banner": {"latency": 0.1}}
})";

// The player at a full-screen ad. It acts in the frame's input step, right after the network has caught up
// with the frame's time and while the network's thread may still be answering, as a tap on the close
// button does. Each ad stays up a random number of frames, about as often ending before its play time as
// after it, and is then watched to the end or closed; the rewarded ads that were played out are counted.
class PlayerAtTheAd : public engine::EngineSystem {
  public:
    static constexpr int kMostFramesUp = 75;

    // A tap reaches the game through the host's input, which steps after the network.
    PlayerAtTheAd(SimulatedAdNetwork& network, std::mt19937& random)
        : EngineSystem(engine::SystemSlot::HostInput), network_(network), random_(random) {}

    void onInput() override {
        const auto overlay = network_.currentOverlay();
        if (!overlay) return;
        // Played out on screen: the reward is earned now, whenever the player closes the ad.
        if (overlay->secondsLeft <= 0) countPlayedOut(overlay->kind);
        if (framesLeft_ < 0) framesLeft_ = std::uniform_int_distribution(0, kMostFramesUp)(random_);
        if (framesLeft_-- > 0) return;
        const bool watch = std::bernoulli_distribution(0.3)(random_);
        if (watch) countPlayedOut(overlay->kind);
        if (isRewardedKind(overlay->kind) && !counted_) ++closedEarly_[index(overlay->kind)];
        ASSERT_TRUE(watch ? network_.watchToEnd() : network_.closeEarly());
        framesLeft_ = -1;
        counted_ = false;
    }

    int playedOut(AdKind kind) const { return playedOut_[index(kind)]; }
    int closedEarly(AdKind kind) const { return closedEarly_[index(kind)]; }

  private:
    void countPlayedOut(AdKind kind) {
        if (!isRewardedKind(kind) || std::exchange(counted_, true)) return;
        ++playedOut_[index(kind)];
    }
    static std::size_t index(AdKind kind) { return static_cast<std::size_t>(kind); }

    SimulatedAdNetwork& network_;
    std::mt19937& random_;
    int framesLeft_ = -1;
    bool counted_ = false;  // The ad on screen has been counted as played out.
    std::array<int, std::size(engine::ads::kAllKinds)> playedOut_{};
    std::array<int, std::size(engine::ads::kAllKinds)> closedEarly_{};
};

// Ten thousand requests through the ad manager, as the screens make them, against a network whose fills
// and latencies change at random, with scene switches and requests that come between two frames.
class AdNetworkLoadTest : public AdsFixture {
  protected:
    static constexpr int kRequests = 10000;
    static constexpr int kVideoCoins = 100;
    static constexpr double kLongestLatency = 1.5;

    AdNetworkLoadTest() {
        std::ofstream(settings.path() / engine::ads::AdNetworkConfig::kFileName) << kQuickAdsSettings;
        std::ofstream(settings.path() / "screen.json") << R"({"objects": [{"name": "Screen"}]})";
        std::ofstream(settings.path() / "scenes.txt") << "screen.json\n";
        std::string error;
        EXPECT_TRUE(scenes().setSceneList(settings.path() / "scenes.txt", &error)) << error;
    }
    ~AdNetworkLoadTest() override {
        if (player) engine.removeSystem(*player);
    }

    engine::SceneManager& scenes() { return engine.system<engine::SceneManager>(); }
    int coins() { return prefs().getInt("TotalCoinsEarned"); }

    // What a store screen hands over with a rewarded video: coins, paid on the main thread.
    std::function<void()> videoReward() {
        return [this] {
            if (std::this_thread::get_id() != mainThread) ++rewardsOffMainThread;
            ++videoRewards;
            prefs().setInt("TotalCoinsEarned", coins() + kVideoCoins);
        };
    }

    std::vector<std::string> unitIds() const {
        std::vector<std::string> ids;
        for (const char* unit : {"inter", "rewarded", "rinter", "top", "rect", "open"}) {
            ids.push_back(std::string(unit) + "-a");
            ids.push_back(std::string(unit) + "-b");
        }
        return ids;
    }
    void shuffleNetwork() {
        for (const auto& id : unitIds()) {
            network().setFill(id, std::bernoulli_distribution(0.7)(random), "no fill for " + id);
            network().setLatency(id, std::uniform_real_distribution(0.0, kLongestLatency)(random));
        }
    }

    void request() {
        using Placement = BannerPlacement;
        switch (std::uniform_int_distribution(0, 13)(random)) {
            case 0:
                return manager->ShowInterstitial();
            case 1:
            case 2:
                return manager->ShowRewardedVideo(videoReward());
            case 3:
            case 4:
            case 13:
                return manager->ShowRewardedInterStitialHandler();
            case 5:
                return manager->ShowRewardedHandler(videoReward());
            case 6:
                manager->isRewardedInterStitialAvailable();
                return;
            case 7:
                return manager->ShowBanner(Placement::Top, manager->adaptiveSize);
            case 8:
                return manager->HideBanner();
            case 9:
                return manager->ShowRectBanner(Placement::BottomLeft, BannerFormat::rectangle());
            case 10:
                return manager->HideRectBanner();
            case 11:
                return manager->ShowAppOpen();
            default:
                // Rare: a second start-up sequence drops the held ads and loads them all again.
                if (std::bernoulli_distribution(0.1)(random)) return manager->initialize(true);
                return manager->ShowInterstitial();
        }
    }

    // One request, now and then between frames after the network has already answered what was due, then
    // up to three frames: several requests now and then fall in one frame.
    void requestAtRandomMoment() {
        if (std::bernoulli_distribution(0.2)(random)) answerWithoutFrame(1.0 / 60);
        request();
        frames(std::uniform_int_distribution(0, 3)(random));
    }

    // A reward is paid for a rewarded ad only once it has been played out, so what was paid never runs
    // ahead of what was watched; the rewarded interstitial's 500 coins and the videos' coins add up.
    void expectPaidNoMoreThanWatched() {
        const int interstitialCoins = coins() - videoRewards * kVideoCoins;
        ASSERT_LE(videoRewards, player->playedOut(AdKind::Rewarded));
        ASSERT_EQ(interstitialCoins % bus::RewardedInterPanel::kRewardCoins, 0) << "coins from elsewhere";
        ASSERT_LE(interstitialCoins / bus::RewardedInterPanel::kRewardCoins,
                  player->playedOut(AdKind::RewardedInterstitial));
    }

    // Every load has been answered: a unit left loading with no ad would be waiting for an answer lost.
    void expectEveryUnitSettled() {
        const std::vector<std::pair<const char*, bus::FullScreenAdUnit*>> units = {
            {"interstitial", inter},
            {"rewarded", rewarded},
            {"rewarded interstitial", rewardInter},
            {"app-open", appOpen}};
        for (const auto& [name, unit] : units)
            EXPECT_EQ(unit->AdLoading, unit->holdsAd()) << name << " is still waiting for a load";
        for (bus::BannerAd* banner : {topBanner, rectBanner}) {
            bool onScreen = false;
            for (const auto& b : banners())
                onScreen = onScreen || (banner->AdView && b.unitId == banner->AdView->unitId());
            EXPECT_EQ(banner->AdLoading, onScreen) << banner->object().name() << " banner";
        }
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::mt19937 random{20261223};
    std::unique_ptr<PlayerAtTheAd> player;
    int videoRewards = 0;
    int rewardsOffMainThread = 0;
};

TEST_F(AdNetworkLoadTest, TenThousandRequestsReachTheGameOnTheMainThreadAndPayOnlyForWatchedAds) {
    startAds();
    player = std::make_unique<PlayerAtTheAd>(network(), random);
    engine.addSystem(*player);
    for (int i = 0; i < kRequests; ++i) {
        if (i % 50 == 0) shuffleNetwork();
        if (i % 400 == 399) scenes().loadScene(0);
        requestAtRandomMoment();
        expectPaidNoMoreThanWatched();
        if (HasFatalFailure()) return;
    }
    // No more requests: the last ads are closed, the countdowns run out and every answer arrives.
    runFor(20.0);

    EXPECT_FALSE(network().currentOverlay());
    EXPECT_EQ(videoRewards, player->playedOut(AdKind::Rewarded));
    EXPECT_EQ(coins(), videoRewards * kVideoCoins + player->playedOut(AdKind::RewardedInterstitial) *
                                                        bus::RewardedInterPanel::kRewardCoins);
    EXPECT_EQ(rewardsOffMainThread, 0);
    for (const auto& line : logLines.lines())
        ASSERT_EQ(line.thread, mainThread) << line.text;
    expectEveryUnitSettled();
    // The run really went through every path it speaks for.
    for (AdKind kind : {AdKind::Rewarded, AdKind::RewardedInterstitial}) {
        EXPECT_GE(player->playedOut(kind), 5) << engine::ads::kindName(kind);
        EXPECT_GE(player->closedEarly(kind), 5) << engine::ads::kindName(kind);
    }
}

}  // namespace
}  // namespace adsgame
