/*
 * Follows the start of the game from scene 0 to the main menu by letting game time run and
 * watching the active scene, the log, the preferences and the events sent. Scene 0 is tried with a
 * consent screen, which holds until Ok unless consent is already stored, and with a splash screen
 * that has one fixed wait. Both lead to the loading scene, which brings up the menu. Log lines
 * stand as proof that a step was taken, so their exact text matters here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/filler.h"
#include "frontend/frontend_fixture.h"
#include "frontend/loading_scene.h"
#include "frontend/low_memory.h"
#include "frontend/splash_screen.h"
#include "frontend/user_consent.h"
#include "platform/engine/core/link_opener.h"
#include "progress/scene_contract.h"

namespace bustest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Scene 0 as the game ships it: the ad manager, the analytics component and the consent screen with its
// loading visual (child 0) and its closed consent panel (child 1).
class ConsentStart : public FrontendFixture {
  protected:
    // Time from consent to the loading scene: 8 s before the ad is asked for and 3 s after it, 11
    // s together.
    static constexpr double kWait = bus::UserConsent::kFirstWaitSeconds + bus::UserConsent::kAdWaitSeconds;

    // Ends by waiting for the analytics check, so that tests which press Ok afterwards do not race
    // against it.
    void launchSceneZero(bool withLogSwitch = false) {
        openScene(bus::scenes::kSplash);
        buildAdManager();
        world().build([&] {
            object("Analytics").addComponent<bus::AnalyticsInitialization>();
            auto& screen = object("Consent");
            // Created before Panel because the child indices follow the order of creation.
            object("Loading", &screen);
            panel = &object("Panel", &screen);
            panel->setActive(false);
            consent = screen.addComponent<bus::UserConsent>();
            // Ends in a slash because the path of the policy page is appended to it as it stands.
            consent->privacy_policy_site = "https://maker.example/";
            if (withLogSwitch) object("LogSwitch").addComponent<bus::LowMemory>();
        });
        frame();
        analyticsSink().waitForCheck();
    }
    // Relies on the log, so it tells nothing in a scene that contains the log switch.
    bool adsAskedToStart() const { return logLines.contains("TobrixInit Called"); }

    // Both pointers are set by launchSceneZero, and set anew when it runs again after a relaunch.
    engine::SceneObject* panel = nullptr;
    bus::UserConsent* consent = nullptr;
};

TEST_F(ConsentStart, FreshInstallationWaitsOnThePanelUntilOk) {
    launchSceneZero();
    // 30 s is far beyond the 11 s of a start with consent, so it is the unanswered panel that
    // holds the scene, not a timer.
    runFor(30);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(activeScene(), bus::scenes::kSplash);
    EXPECT_FALSE(adsAskedToStart()) << "nothing starts before the player answers";
    EXPECT_FALSE(prefs().hasKey("UserConsent"));

    consent->PrivacyPolicy();
    EXPECT_THAT(engine->system<engine::LinkOpener>().opened(),
                ElementsAre("https://maker.example/privacypolicy/privacy.html"));
    EXPECT_TRUE(panel->activeSelf()) << "the policy is read with the panel still open";

    consent->Ok();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(prefs().getInt("UserConsent"), 1);
    EXPECT_THAT(sentEvents(), ElementsAre("UserConsentAccept"));
    EXPECT_TRUE(adsAskedToStart());

    // The clock starts at Ok, not at launch. The looks at 7.9 s and 8.1 s enclose the ad request
    // at 8 s, and the scene change must follow at 11 s, give or take two frames.
    const double began = engine->time().time();
    runFor(bus::UserConsent::kFirstWaitSeconds - 0.1);
    EXPECT_FALSE(logLines.contains("OpenAdFromSplash"));
    runFor(0.2);
    EXPECT_TRUE(logLines.contains("OpenAdFromSplash")) << "the ad manager is there, 8 s on";
    EXPECT_EQ(activeScene(), bus::scenes::kSplash);
    ASSERT_GT(runUntilScene(bus::scenes::kLoading, kWait), 0);
    EXPECT_NEAR(engine->time().time() - began, kWait, 2 * kFrame) << "11 s after Ok";
}

TEST_F(ConsentStart, TheAppOpenAdIsAskedForBeforeTheLoadingScene) {
    launchSceneZero();
    consent->Ok();
    ASSERT_GT(runUntilScene(bus::scenes::kLoading, kWait + 1), 0);
    EXPECT_TRUE(adManager->AdShown) << "ShowAppOpen reached the manager once its start-up had finished";
    // The ad was requested in scene 0 but is counted a second into the loading scene, and exactly
    // one must have appeared.
    runFor(1);
    EXPECT_EQ(shownCount(engine::ads::AdKind::AppOpen), 1);
}

TEST_F(ConsentStart, OkBeforeAnalyticsIsReadyStoresConsentAndSendsNothing) {
    // Built by hand because launchSceneZero would wait for analytics, and Ok has to come before
    // that.
    openScene(bus::scenes::kSplash);
    world().build([&] {
        object("Analytics").addComponent<bus::AnalyticsInitialization>();
        auto& screen = object("Consent");
        object("Loading", &screen);
        object("Panel", &screen).setActive(false);
        consent = screen.addComponent<bus::UserConsent>();
    });
    frame();
    consent->Ok();
    EXPECT_EQ(prefs().getInt("UserConsent"), 1);
    analyticsSink().waitForCheck();
    // One more frame after the check gives an event that had been queued rather than dropped the
    // chance to show up.
    frame();
    EXPECT_THAT(sentEvents(), IsEmpty()) << "an event raised before analytics is ready is dropped";
}

TEST_F(ConsentStart, LaterLaunchesGoOnByThemselves) {
    launchSceneZero();
    consent->Ok();
    frame();
    relaunchGame();
    // Cleared so that the lines checked below can come only from the second launch.
    logLines.clear();
    launchSceneZero();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(logLines.contains("rherhwrhe"));
    EXPECT_TRUE(adsAskedToStart());
    const double took = runUntilScene(bus::scenes::kLoading, kWait + 1);
    EXPECT_NEAR(took, kWait, 2 * kFrame) << "11 s after the screen started";
    EXPECT_TRUE(adManager->AdShown);
    EXPECT_THAT(sentEvents(), IsEmpty());
}

TEST_F(ConsentStart, TheLogSwitchSilencesEveryLineWhileTheStepsStillHappen) {
    // Consent is stored beforehand, so the screen goes on without Ok. With the log silent, the
    // steps are checked by their effects: the scene change, AdShown and the analytics flag.
    prefs().setInt("UserConsent", 1);
    launchSceneZero(/*withLogSwitch=*/true);
    EXPECT_GT(runUntilScene(bus::scenes::kLoading, kWait + 1), 0);
    EXPECT_TRUE(adManager->AdShown);
    EXPECT_TRUE(bus::AnalyticsInitialization::analyticsInitialized);
    EXPECT_THAT(logLines.lines(), IsEmpty()) << "not even rherhwrhe, OpenAdFromSplash or the ad manager's";
    EXPECT_TRUE(world().find("LogSwitch")) << "kept for the run";
}

// Scene 0 with a splash screen in place of the consent screen. The loading visual starts hidden,
// so a test can see it being turned on.
class SplashStart : public FrontendFixture {
  protected:
    // Adds no ad manager; a test that wants one calls startAds first. No frame has run when this
    // returns.
    engine::SceneObject& buildSplash() {
        openScene(bus::scenes::kSplash);
        engine::SceneObject* screen = nullptr;
        world().build([&] {
            screen = &object("Splash");
            object("Loading", screen).setActive(false);
            screen->addComponent<bus::SplashScreen>();
        });
        return *screen;
    }
};

TEST_F(SplashStart, ShowsTheLoadingVisualThenLoadsSceneOneAndAsksForTheAppOpenAd) {
    startAds();
    engine::SceneObject& screen = buildSplash();
    frame();
    EXPECT_TRUE(screen.child(0)->activeSelf());
    EXPECT_TRUE(logLines.contains("TobrixInit Called"));
    const double took = runUntilScene(bus::scenes::kLoading, 6);
    // One frame has already passed before the measurement, which the tolerance of two frames
    // absorbs.
    EXPECT_NEAR(took, bus::SplashScreen::kWaitSeconds, 2 * kFrame);
    EXPECT_TRUE(logLines.contains("OpenAdFromSplash"));
    EXPECT_TRUE(adManager->AdShown);
}

TEST_F(SplashStart, WithoutAnAdManagerTheSceneStillLoads) {
    buildSplash();
    EXPECT_GT(runUntilScene(bus::scenes::kLoading, 6), 0);
    EXPECT_FALSE(logLines.contains("OpenAdFromSplash"));
}

TEST_F(SplashStart, StalledGameTimeHoldsTheWait) {
    buildSplash();
    // At a time scale of 0 frames still run but game time stands still, so the splash wait never
    // runs out, even over 20 more seconds.
    engine->time().setTimeScale(0);
    EXPECT_LT(runUntilScene(bus::scenes::kLoading, 1, 0.25), 0) << "no game time passes";
    runFor(20);
    EXPECT_EQ(activeScene(), bus::scenes::kSplash);
}

TEST_F(FrontendFixture, TheLoadingSceneBringsUpTheMainMenu) {
    writeScene(bus::scenes::kLoading,
               R"({"objects": [{"name": "Loader", "components": [{"type": "LoadingScene"}]}]})");
    writeScene(bus::scenes::kMainMenu, R"({"objects": [{"name": "Menu"}]})");
    openScene(bus::scenes::kLoading);
    auto* loader = world().find("Loader")->getComponent<bus::LoadingScene>();
    frame();
    ASSERT_TRUE(loader->async);
    // Copied out of the loader, so that isDone can still be asked after the loading scene has
    // given way to the menu.
    const auto load = loader->async;
    EXPECT_EQ(load->sceneIndex(), bus::scenes::kMainMenu);
    EXPECT_GT(runUntilScene(bus::scenes::kMainMenu, 2), 0);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(world().find("Menu"));
}

TEST_F(FrontendFixture, TheFillBarIsEmptiedEachTimeItIsShown) {
    engine::SceneObject* bar = nullptr;
    engine::SceneObject* holder = nullptr;
    world().build([&] {
        holder = &object("Loading");
        bar = &object("Bar", holder);
        // Differs from (0, 1, 1) on all three axes, so the check proves that the reset writes the
        // whole scale and not just x.
        bar->setLocalScale({0.7f, 2, 3});
        holder->addComponent<bus::Filler>()->FillBar = bar;
    });
    EXPECT_EQ(bar->localScale(), engine::Vec3(0, 1, 1));
    bar->setLocalScale({0.5f, 1, 1});
    // Hiding and showing the holder triggers the reset again; no frame is needed in between.
    holder->setActive(false);
    holder->setActive(true);
    EXPECT_EQ(bar->localScale(), engine::Vec3(0, 1, 1));
}

}  // namespace
}  // namespace bustest
