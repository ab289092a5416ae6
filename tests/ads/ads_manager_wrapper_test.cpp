/*
 * Pins down how the ads manager decides what a request does: which ones wait for the start-up
 * sequence, how the two banners replace each other, in what order the units load, and when an
 * offer opens its countdown or falls back to an interstitial. The tests call the manager, run
 * frames on the manual clock and compare the unit flags, the log lines and the simulated network's
 * record of ads. Several load or hide a unit directly, behind the manager's back, to tell the
 * manager's own bookkeeping from the unit's state. Unit ids ending in -a and -b are tried in that
 * order, which gives the index seen in the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ads_fixture.h"

namespace adsgame {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdsManagerTest : public AdsFixture {
  protected:
    // Every full-screen unit holds an ad without the manager's start-up having run.
    void loadUnitsDirectly() {
        // Loading through the units leaves InitSucceded false, so a refused request can only be
        // due to the manager's gate and not to a missing ad.
        inter->LoadAd();
        rewarded->LoadAd();
        rewardInter->LoadAd();
        appOpen->LoadAd();
        runFor(0.5);
        ASSERT_TRUE(inter->holdsAd() && rewarded->holdsAd() && rewardInter->holdsAd() && appOpen->holdsAd());
    }
    // The adapters' status lines come at Info level, while the manager's own lines come at Error
    // level and are read with tobrixErrors.
    std::vector<std::string> infoLines() const {
        std::vector<std::string> found;
        for (const auto& line : logLines.lines()) {
            if (line.level == engine::LogLevel::Info) found.push_back(line.text);
        }
        return found;
    }
};

TEST_F(AdsManagerTest, GatedRequestsDoNothingBeforeTheStartUpSequenceHasRun) {
    loadUnitsDirectly();
    // The top banner is not gated. Having it up makes a hide or a rectangle request that got
    // through visible as a change.
    manager->ShowBanner(BannerPlacement::Top, BannerFormat::smart());
    runFor(0.5);
    int rewards = 0;
    const std::function<void()> reward = [&rewards] { ++rewards; };
    struct Case {
        const char* name;
        std::function<void()> request;
    };
    const Case cases[] = {
        {"ShowInterstitial", [&] { manager->ShowInterstitial(); }},
        {"ShowRewardedVideo", [&] { manager->ShowRewardedVideo(reward); }},
        {"ShowRewardedInterStitial", [&] { manager->ShowRewardedInterStitial(reward); }},
        {"ShowRectBanner",
         [&] { manager->ShowRectBanner(BannerPlacement::BottomLeft, BannerFormat::rectangle()); }},
        {"HideBanner", [&] { manager->HideBanner(); }},
        {"HideRectBanner", [&] { manager->HideRectBanner(); }},
        {"ShowAppOpen", [&] { manager->ShowAppOpen(); }},
    };
    // A refused request leaves everything as it was, so the cases can share one run and the same
    // checks hold after each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.request();
        runFor(0.5);
        EXPECT_THAT(shown(), IsEmpty());
        ASSERT_EQ(banners().size(), 1u);
        EXPECT_EQ(banners()[0].placement, BannerPlacement::Top);
        EXPECT_FALSE(manager->AdShown);
        EXPECT_TRUE(inter->holdsAd() && rewarded->holdsAd() && rewardInter->holdsAd() && appOpen->holdsAd());
    }
    EXPECT_EQ(rewards, 0);
    // The availability questions answer no as well, even though the units hold ads.
    EXPECT_FALSE(manager->IsInterstitialAvailable());
    EXPECT_FALSE(manager->IsRewardedVideoAvailable());
    EXPECT_FALSE(manager->isRewardedInterStitialAvailable());
}

TEST_F(AdsManagerTest, BeforeInitTheTopBannerLoadsAndTheOfferOnlyStartsALoad) {
    // An interstitial is held, so the empty list of shown ads below comes from the gate and not
    // from having nothing to show.
    inter->LoadAd();
    runFor(0.5);
    manager->ShowBanner(BannerPlacement::Top, BannerFormat::rectangle());
    manager->ShowRewardedInterStitialHandler();
    // Checked before a frame runs: the offer starts the load within the call itself.
    EXPECT_TRUE(rewardInter->AdLoading);
    runFor(0.5);

    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].unitId, "top-a");
    EXPECT_EQ(banners()[0].format, manager->adaptiveSize) << "the size asked for is ignored";
    EXPECT_EQ(manager->adaptiveSize,
              BannerFormat::adaptive(engine::ads::Orientation::Landscape, BannerFormat::kScreenWidth));
    EXPECT_THAT(shown(), IsEmpty()) << "the fall-back interstitial waits for init";
    EXPECT_TRUE(rewardInter->holdsAd());
    EXPECT_FALSE(rewardPanel->object().activeSelf()) << "nothing was held when the offer was made";
}

TEST_F(AdsManagerTest, TheTopBannerIsAskedForOnceUntilAHideAfterInit) {
    manager->ShowBanner(BannerPlacement::Top, manager->adaptiveSize);
    manager->HideBanner();
    runFor(0.5);
    EXPECT_TRUE(bannerAt(BannerPlacement::Top)) << "a hide before init does nothing";
    startAds();

    // Hides the unit without telling the manager, which still counts the banner as shown and so
    // drops both requests below.
    topBanner->HideAd();
    manager->ShowBanner(BannerPlacement::BottomRight, manager->adaptiveSize);
    manager->ShowBanner(BannerPlacement::Top, manager->adaptiveSize);
    runFor(0.5);
    EXPECT_THAT(banners(), IsEmpty()) << "still marked as shown since the first request";

    // After init the manager's own hide clears the mark, so the first request that follows gets
    // through and the second is dropped in turn.
    manager->HideBanner();
    manager->ShowBanner(BannerPlacement::Top, manager->adaptiveSize);
    manager->ShowBanner(BannerPlacement::BottomRight, manager->adaptiveSize);
    runFor(0.5);
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].placement, BannerPlacement::Top) << "the second request changes nothing";
}

TEST_F(AdsManagerTest, TheRectangleBannerAndTheTopBannerTakeTurns) {
    startAds();
    manager->ShowBanner(BannerPlacement::Top, manager->adaptiveSize);
    runFor(0.5);
    ASSERT_TRUE(bannerAt(BannerPlacement::Top));

    manager->ShowRectBanner(BannerPlacement::BottomLeft, BannerFormat::rectangle());
    runFor(0.5);
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].unitId, "rect-a");
    EXPECT_EQ(banners()[0].placement, BannerPlacement::BottomLeft);
    EXPECT_EQ(banners()[0].format, BannerFormat::rectangle());

    // Hiding the rectangle brings the top banner back without a new ShowBanner call.
    manager->HideRectBanner();
    runFor(0.5);
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].unitId, "top-a");
    EXPECT_EQ(banners()[0].placement, BannerPlacement::Top);
}

TEST_F(AdsManagerTest, TheStartUpSequenceLoadsOneUnitEveryFifthOfASecondOfGameTime) {
    manager->initialize(false);
    EXPECT_THAT(tobrixErrors(), ElementsAre("TobrixInit Called"));
    // The network's start-up latency is 0.1 s; the two extra frames let its answer reach the game
    // and the first load begin.
    runFor(0.1 + 2 * kFrame);
    EXPECT_THAT(infoLines(),
                ElementsAre("TobrixAdapter: alpha is initialized.", "TobrixAdapter: beta not ready."));
    EXPECT_THAT(tobrixErrors(), ElementsAre("TobrixInit Called", "TobrixInit Success",
                                            "Tobrixinterstitial Loading ID Number0"));
    EXPECT_EQ(network().partnerConsent(), true);
    EXPECT_TRUE(inter->AdLoading);
    EXPECT_FALSE(rewarded->AdLoading);

    engine.time().setTimeScale(0);
    // Five seconds would cover the 0.2 s waits many times over if they ran in real time.
    runFor(5);
    EXPECT_FALSE(rewarded->AdLoading) << "the waits are game time";
    engine.time().setTimeScale(1);
    // Each 0.2 s of game time starts one more unit: rewarded, then rewarded interstitial, then
    // app-open. InitSucceded turns true with the last, about 0.7 s after the call, which is why
    // startAds runs for a full second.
    runFor(0.2);
    EXPECT_TRUE(rewarded->AdLoading);
    EXPECT_FALSE(rewardInter->AdLoading);
    runFor(0.2);
    EXPECT_TRUE(rewardInter->AdLoading);
    EXPECT_FALSE(appOpen->AdLoading);
    EXPECT_FALSE(manager->InitSucceded);
    runFor(0.2);
    EXPECT_TRUE(appOpen->AdLoading);
    EXPECT_TRUE(manager->InitSucceded);
}

TEST_F(AdsManagerTest, ASecondStartUpReloadsTheFullScreenUnitsFromTheirIndexButKeepsTheAppOpenAd) {
    // With the first id refusing, the unit moves on to inter-b and its index becomes 1, which is
    // where the second start-up is expected to resume.
    failUnit("inter-a");
    startAds();
    ASSERT_EQ(inter->AdCount, 1);
    const auto firstInterstitial = inter->AdView;
    const auto firstRewarded = rewarded->AdView;
    const auto appOpenAd = appOpen->AdView;
    ASSERT_TRUE(firstInterstitial && firstRewarded && appOpenAd);

    // Drops the first start-up's lines, since the list below must match exactly.
    logLines.clear();
    manager->initialize(true);
    runFor(1.0);
    EXPECT_THAT(tobrixErrors(),
                ElementsAre("TobrixInit Called", "TobrixInit Success",
                            "Tobrixinterstitial Loading ID Number1", "Tobrixinterstitial Loading ID Number0"))
        << "the interstitial goes on from its index, the rewarded unit from 0";
    EXPECT_TRUE(inter->holdsAd());
    EXPECT_NE(inter->AdView, firstInterstitial);
    EXPECT_NE(rewarded->AdView, firstRewarded);
    // The app-open unit keeps the very ad it held, whereas the units above hold new ones.
    EXPECT_EQ(appOpen->AdView, appOpenAd);
}

TEST_F(AdsManagerTest, TestDevicesAreHandedToTheNetwork) {
    manager->testDeviceIds = {"device-1", "device-2"};
    manager->initialize(true);
    // No frame has run since initialize, so the ids are handed over within that call.
    EXPECT_THAT(network().requestSettings().testDeviceIds, ElementsAre("device-1", "device-2"));
}

TEST_F(AdsManagerTest, AnAppOpenRequestWithNothingReadyStillSparesTheNextResume) {
    failUnit("open-a");
    failUnit("open-b");
    startAds();
    // The id fills again only after start-up has ended with nothing held. The request therefore
    // finds no ad to show but can start a load that succeeds.
    network().setFill("open-a", true);
    manager->ShowAppOpen();
    EXPECT_TRUE(manager->AdShown);
    runFor(1.0);
    EXPECT_THAT(shown(), IsEmpty());
    // An ad must be held before the pause; otherwise the resume would show nothing for want of
    // one, whatever the flag said.
    ASSERT_TRUE(appOpen->holdsAd()) << "the request started a load";

    engine.setApplicationPaused(true);
    // Moves the clock without stepping the engine, so the minute away passes with no frame run.
    clock.advance(60);
    engine.setApplicationPaused(false);
    runFor(0.5);
    // The resume used up the flag, so one request spares one resume.
    EXPECT_FALSE(manager->AdShown);
    EXPECT_THAT(shown(), IsEmpty());
}

TEST_F(AdsManagerTest,
       TheOfferOpensTheCountdownWhenARewardedInterstitialIsHeldAndShowsAnInterstitialOtherwise) {
    startAds();
    manager->ShowRewardedInterStitialHandler();
    EXPECT_TRUE(rewardPanel->object().activeSelf());
    EXPECT_THAT(shown(), IsEmpty());
    rewardPanel->Nothanks();
    runFor(0.5);
    finishShownAd(false);
    // Sets the interstitial just closed aside, so that shown() below holds only what the second
    // offer brings up.
    network().markShownLog();

    failUnit("rinter-a");
    failUnit("rinter-b");
    // Replaces the held ad by a pass in which both ids refuse, which ends with nothing held and
    // AdLoading false.
    rewardInter->LoadAd();
    runFor(0.5);
    ASSERT_FALSE(rewardInter->AdLoading);
    manager->ShowRewardedInterStitialHandler();
    EXPECT_FALSE(rewardPanel->object().activeSelf());
    EXPECT_TRUE(rewardInter->AdLoading) << "a new pass starts";
    // No frame has run since the offer, so the fall-back interstitial goes up within the same
    // call.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, engine::ads::AdKind::Interstitial);
}

TEST_F(AdsManagerTest, TheUnlockOfferLooksAtTheRewardedInterstitialNotTheRewardedVideo) {
    failUnit("rinter-a");
    failUnit("rinter-b");
    startAds();
    // A rewarded video is ready, so the panel staying closed can only be due to the missing
    // rewarded interstitial.
    ASSERT_TRUE(rewarded->holdsAd());
    ASSERT_FALSE(rewardInter->AdLoading);
    manager->ShowRewardedHandler([] {});
    EXPECT_FALSE(unlockPanel->object().activeSelf());
    EXPECT_TRUE(rewardInter->AdLoading);
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndLeavesTheFirstInPlace) {
    // Changed after the fixture's manager was built, so a target of 90 must have been set by the
    // second one.
    engine.time().setDisplayRefreshRate(90);
    bus::AdsManagerWrapper* second = nullptr;
    engine.world().build(
        [&] { second = engine.world().createObject("Again").addComponent<bus::AdsManagerWrapper>(); });
    EXPECT_EQ(engine.time().targetFrameRate(), 90) << "every instance sets the frame rate";
    // The raw pointer must not be used once the object is gone. The Ref turns empty instead, which
    // lets the test ask after the frame in which the removal takes effect.
    const engine::Ref<engine::SceneObject> secondObject(second->object());
    frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(bus::AdsManagerWrapper::Instance.get(), manager);
    EXPECT_TRUE(manager->object().persistent());
}

TEST_F(AdsManagerTest, LogLinesCarryThePrefixAndTheLabelShowsTheLastOne) {
    engine::Text* label = nullptr;
    engine.world().build([&] { label = engine.world().createObject("Label").addComponent<engine::Text>(); });
    manager->_log = label;
    manager->Log("first");
    manager->Log("second");
    EXPECT_THAT(tobrixErrors(), ElementsAre("Tobrixfirst", "Tobrixsecond"));
    // The label gets the bare text, without the prefix the log line carries, and each message
    // replaces the one before.
    EXPECT_EQ(label->text, "second");
}

TEST_F(AdsManagerTest, APanelCanBeHiddenByName) {
    // The fixture builds the panel inactive, so it has to be opened first for the hide to show an
    // effect.
    rewardPanel->object().setActive(true);
    // The panel is found by its path from the root object, with the names separated by a slash.
    ASSERT_TRUE(manager->invoke("HidePanel", std::string("AdsManager/RewardPanel")));
    EXPECT_FALSE(rewardPanel->object().activeSelf());
}

}  // namespace
}  // namespace adsgame
