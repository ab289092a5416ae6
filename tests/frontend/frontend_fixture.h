#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/ads_manager_wrapper.h"
#include "ads/app_open.h"
#include "ads/banner_ad.h"
#include "ads/interstitial.h"
#include "ads/register_ads_types.h"
#include "ads/rewarded.h"
#include "ads/rewarded_interstitial.h"
#include "frontend/analytics_initialization.h"
#include "frontend/plugins_initialization.h"
#include "frontend/register_frontend_types.h"
#include "frontend/selection_store_handler.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/analytics_sdk/analytics_service.h"
#include "platform/analytics_sdk/local_event_sink.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/audio/audio_types.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/widget_types.h"
#include "progress/game_fixture.h"
#include "progress/register_progress_types.h"

namespace bustest {

// The game's eight scenes as files of the test's own (empty unless a test writes one), a run on a manual
// clock, and on request the run-wide services of the first scene: the ad manager on the simulated
// network and the analytics component.
class FrontendFixture : public GameFixture {
  protected:
    static constexpr int kSceneCount = 8;

    FrontendFixture() {
        engine::registerWidgetTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        bus::registerProgressTypes();
        bus::registerAdsTypes();
        bus::registerFrontendTypes();
        std::filesystem::create_directories(sceneDir());
        for (int i = 0; i < kSceneCount; ++i)
            writeScene(i, R"({"objects": []})");
        writeAssets(R"({"clips": {"click": {"length": 0.2}}})");
        forgetRunWideState();
        useScenes();
    }

    // A new launch of the game on what the last one stored; the statics of a run start afresh, as they
    // do in a new process.
    void relaunchGame() {
        relaunch();
        adManager = nullptr;
        forgetRunWideState();
        useScenes();
    }

    std::filesystem::path sceneDir() const { return dataDir / "scenes"; }
    void writeScene(int index, const std::string& json) {
        std::ofstream(sceneDir() / ("scene" + std::to_string(index) + ".json")) << json;
    }
    void writeAssets(const std::string& json) { std::ofstream(sceneDir() / "assets.json") << json; }
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(sceneDir() / name) << text;
    }
    // Rereads the list and the assets, for files written after the fixture was built.
    void useScenes() {
        std::ofstream list(sceneDir() / "scenes.txt");
        for (int i = 0; i < kSceneCount; ++i)
            list << "scene" << i << ".json\n";
        list.close();
        std::string error;
        ASSERT_TRUE(scenes().setSceneList(sceneDir() / "scenes.txt", &error)) << error;
        scenes().setWaitForParsing(true);  // an asynchronous load takes the same frames every run
    }
    void openScene(int index) {
        std::string error;
        ASSERT_TRUE(scenes().loadSceneNow(index, &error)) << error;
    }

    engine::SceneManager& scenes() { return engine->system<engine::SceneManager>(); }
    int activeScene() { return scenes().activeSceneIndex(); }

    // Frames until `scene` is the running one, for at most `maxSeconds` on the clock; the game time that
    // took, or -1 when it never came.
    double runUntilScene(int scene, double maxSeconds, double dt = kFrame) {
        const double begin = engine->time().time();
        const double end = clock.seconds() + maxSeconds;
        while (activeScene() != scene) {
            if (clock.seconds() > end) return -1;
            frame(dt);
        }
        return engine->time().time() - begin;
    }
    void runFor(double seconds, double dt = kFrame) {
        const double end = clock.seconds() + seconds;
        while (clock.seconds() + 1e-9 < end)
            frame(dt);
    }

    // Analytics.
    analytics::LocalEventSink& analyticsSink() {
        return engine->system<analytics::AnalyticsService>().localSink();
    }
    std::vector<std::string> sentEvents() {
        std::vector<std::string> names;
        for (const auto& event : analyticsSink().sent())
            names.push_back(event.name);
        return names;
    }
    // The analytics component of the first scene, its dependency check run to its end.
    void startAnalytics() {
        spawn<bus::AnalyticsInitialization>("Analytics");
        frame();
        analyticsSink().waitForCheck();
        frame();
        ASSERT_TRUE(bus::AnalyticsInitialization::analyticsInitialized);
    }

    // Ads: the manager with its units on a persistent object, each unit with one id that fills.
    bus::AdsManagerWrapper& buildAdManager() {
        world().build([&] {
            auto& root = object("AdsManager");
            adManager = root.addComponent<bus::AdsManagerWrapper>();
            adManager->_inter = unit<bus::Interstitial>(root, "inter");
            adManager->_rewarded = unit<bus::Rewarded>(root, "rewarded");
            adManager->_rewardInter = unit<bus::RewardedInterstitial>(root, "rinter");
            adManager->_banner = unit<bus::BannerAd>(root, "top");
            adManager->_rectBanner = unit<bus::BannerAd>(root, "rect");
            adManager->_appOpen = unit<bus::AppOpen>(root, "open");
        });
        return *adManager;
    }
    void startAds() {
        if (!adManager) buildAdManager();
        adManager->initialize(false);
        runFor(2.0);
        ASSERT_TRUE(adManager->InitSucceded);
    }
    engine::ads::SimulatedAdNetwork& network() {
        return engine->system<engine::ads::SimulatedAdNetworkSystem>().network();
    }
    int shownCount(engine::ads::AdKind kind) {
        int count = 0;
        for (const auto& ad : network().shownLog())
            count += ad.kind == kind ? 1 : 0;
        return count;
    }
    bool bannerAt(engine::ads::BannerPlacement placement) {
        for (const auto& banner : network().visibleBanners()) {
            if (banner.placement == placement) return true;
        }
        return false;
    }
    // Plays the ad on screen to its end, then gives the ad layer the frames to hand out the reward.
    void watchAd() {
        ASSERT_TRUE(network().watchToEnd()) << "no ad on screen";
        runFor(0.5);
    }

    // Sounds.
    std::size_t playCount() { return engine->system<engine::AudioSystem>().recording().playCount(); }
    std::vector<std::string> clipsPlayedSince(std::size_t mark) {
        std::vector<std::string> clips;
        for (const auto& play : engine->system<engine::AudioSystem>().recording().playedSince(mark))
            clips.push_back(play.clip);
        return clips;
    }

    bus::AdsManagerWrapper* adManager = nullptr;

  private:
    static void forgetRunWideState() {
        bus::AnalyticsInitialization::analyticsInitialized = false;
        bus::PluginsInitialization::isRewarded = false;
        bus::SelectionStoreHandler::currentSelectedbus = 0;
    }
    template <class Unit>
    Unit* unit(engine::SceneObject& parent, const std::string& name) {
        auto* u = object(name, &parent).addComponent<Unit>();
        u->AdUnitID = {name + "-a"};
        return u;
    }
};

}  // namespace bustest
