#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/ads_manager_wrapper.h"
#include "ads/app_open.h"
#include "ads/banner_ad.h"
#include "ads/interstitial.h"
#include "ads/register_ads_types.h"
#include "ads/rewarded.h"
#include "ads/rewarded_inter_panel.h"
#include "ads/rewarded_interstitial.h"
#include "ads/unlock_character_panel.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/audio/audio_types.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/widget_types.h"

namespace adsgame {

namespace fs = std::filesystem;
using engine::ads::BannerFormat;
using engine::ads::BannerPlacement;
using engine::ads::SimulatedAdNetwork;

// Keeps every line with the thread that wrote it: the ad layer must write only from the main thread.
class ThreadNotingSink : public engine::LogSink {
  public:
    struct Line {
        engine::LogLevel level;
        std::string text;
        std::thread::id thread;
    };

    void write(engine::LogLevel level, std::string_view line) override {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(line), std::this_thread::get_id()});
    }
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// The network's answers: one adapter of two never gets ready, and everything answers within 0.1 s.
inline constexpr const char* kNetworkSettings = R"({
  "startup": {"latency": 0.1, "adapters": {"alpha": {"ready": true}, "beta": {"ready": false}}},
  "kinds": {"interstitial": {"latency": 0.1}, "rewarded": {"latency": 0.1},
            "rewarded-interstitial": {"latency": 0.1}, "app-open": {"latency": 0.1},
            "banner": {"latency": 0.1}}
})";

// A folder of the test's own holding the network's settings, removed afterwards.
class NetworkSettingsDir {
  public:
    NetworkSettingsDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("bus-ads-" + std::string(info->test_suite_name()) + "-" +
                                             info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
        std::ofstream(path_ / engine::ads::AdNetworkConfig::kFileName) << kNetworkSettings;
    }
    ~NetworkSettingsDir() { fs::remove_all(path_); }
    NetworkSettingsDir(const NetworkSettingsDir&) = delete;
    NetworkSettingsDir& operator=(const NetworkSettingsDir&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The first scene's ad setup: the manager on a persistent object with its six units, its two countdown
// panels and the app-open notice under it, on a manual clock and the simulated network. Every unit has
// two ids, "<unit>-a" and "<unit>-b", which fill unless a test says otherwise.
class AdsFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    AdsFixture() : engine(clock, engine::EngineOptions{settings.path(), 1}) {
        engine.log().setSink(&logLines);
        engine::registerWidgetTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        bus::registerAdsTypes();
        engine.world().build([&] { buildManager(); });
        frame();
    }

    SimulatedAdNetwork& network() { return engine.system<engine::ads::SimulatedAdNetworkSystem>().network(); }
    engine::Preferences& prefs() { return engine.preferences(); }

    void frame(double dt = kFrame) {
        clock.advance(dt);
        engine.step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Frames until this much more time has passed on the clock, real time whatever the time scale.
    void runFor(double seconds) {
        const double end = clock.seconds() + seconds;
        while (clock.seconds() + 1e-9 < end)
            frame();
    }
    // Initialises and runs the start-up sequence to its end.
    void startAds() {
        manager->initialize(true);
        runFor(1.0);
        ASSERT_TRUE(manager->InitSucceded);
    }
    void failUnit(const std::string& unitId) { network().setFill(unitId, false, "no fill for " + unitId); }
    // The network's answers so far reach the main-thread queue without a frame, so a test can act before
    // the game sees them.
    void answerWithoutFrame(double seconds) {
        network().advanceTo(engine.time().realtimeSinceStartup() + seconds);
        network().settle();
    }

    std::vector<std::string> tobrixErrors() const {
        std::vector<std::string> found;
        for (const auto& line : logLines.lines()) {
            if (line.level == engine::LogLevel::Error && line.text.starts_with("Tobrix"))
                found.push_back(line.text);
        }
        return found;
    }
    std::vector<SimulatedAdNetwork::ShownAd> shown() { return network().shownLog(); }
    std::vector<SimulatedAdNetwork::VisibleBanner> banners() { return network().visibleBanners(); }
    bool bannerAt(BannerPlacement placement) {
        for (const auto& b : banners()) {
            if (b.placement == placement) return true;
        }
        return false;
    }
    // Puts up the unit's ad from the network's side and plays it to its end, or closes it early.
    void finishShownAd(bool watched) {
        ASSERT_TRUE(watched ? network().watchToEnd() : network().closeEarly()) << "no ad on screen";
        frame();
    }

    NetworkSettingsDir settings;
    engine::ManualClock clock;
    ThreadNotingSink logLines;
    engine::Engine engine;

    bus::AdsManagerWrapper* manager = nullptr;
    bus::Interstitial* inter = nullptr;
    bus::Rewarded* rewarded = nullptr;
    bus::RewardedInterstitial* rewardInter = nullptr;
    bus::BannerAd* topBanner = nullptr;
    bus::BannerAd* rectBanner = nullptr;
    bus::AppOpen* appOpen = nullptr;
    bus::RewardedInterPanel* rewardPanel = nullptr;
    bus::UnlockCharacterPanel* unlockPanel = nullptr;
    engine::Text* rewardMessage = nullptr;
    engine::Text* unlockMessage = nullptr;
    engine::SceneObject* notifier = nullptr;

  private:
    template <class Unit>
    Unit* unit(engine::SceneObject& parent, const std::string& name) {
        auto* u = engine.world().createObject(name, &parent).addComponent<Unit>();
        u->AdUnitID = {name + "-a", name + "-b"};
        return u;
    }
    template <class Panel>
    Panel* panel(engine::SceneObject& parent, const std::string& name, engine::Text*& message) {
        auto& o = engine.world().createObject(name, &parent);
        o.setActive(false);
        message = engine.world().createObject("Message", &o).addComponent<engine::Text>();
        auto* p = o.addComponent<Panel>();
        p->msg = message;
        return p;
    }
    void buildManager() {
        auto& root = engine.world().createObject("AdsManager");
        manager = root.addComponent<bus::AdsManagerWrapper>();
        manager->_inter = inter = unit<bus::Interstitial>(root, "inter");
        manager->_rewarded = rewarded = unit<bus::Rewarded>(root, "rewarded");
        manager->_rewardInter = rewardInter = unit<bus::RewardedInterstitial>(root, "rinter");
        manager->_banner = topBanner = unit<bus::BannerAd>(root, "top");
        manager->_rectBanner = rectBanner = unit<bus::BannerAd>(root, "rect");
        manager->_appOpen = appOpen = unit<bus::AppOpen>(root, "open");
        manager->RewardPanel = rewardPanel =
            panel<bus::RewardedInterPanel>(root, "RewardPanel", rewardMessage);
        manager->UnlockPanel = unlockPanel =
            panel<bus::UnlockCharacterPanel>(root, "UnlockPanel", unlockMessage);
        notifier = &engine.world().createObject("AdsNotifier", &root);
        notifier->setActive(false);
        manager->AdsNotifierPanel = notifier;
    }
};

}  // namespace adsgame
