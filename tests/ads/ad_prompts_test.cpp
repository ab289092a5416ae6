/*
 * Checks the prompts that lead up to an ad: the level panel's delayed requests, the two countdown
 * panels and the test panel. A test starts the ads, opens a prompt, and then moves the manual
 * clock to just before and just after a deadline, reading the network's record of shown ads and
 * visible banners on both sides. Some tests set the time scale to 0, which separates waits in real
 * time from waits in game time. Requests made through the manager need the start-up sequence to
 * have finished, so startAds comes first in nearly all of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_shower.h"
#include "ads/ads_fixture.h"
#include "ads/sample_script.h"

namespace adsgame {
namespace {

using engine::ads::AdKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdPromptsTest : public AdsFixture {
  protected:
    // Builds the panel inactive and sets the flags before returning it, so that nothing is asked
    // for until the test activates the object with its flags in place.
    bus::AdShower& shower(bool banner, bool rect, bool interstitial) {
        bus::AdShower* s = nullptr;
        engine.world().build([&] {
            auto& panel = engine.world().createObject("LevelComplete");
            panel.setActive(false);
            s = panel.addComponent<bus::AdShower>();
        });
        s->ShowBanner = banner;
        s->ShowRectBanner = rect;
        s->ShowIntestitial = interstitial;
        return *s;
    }
    std::vector<AdKind> shownKinds() {
        std::vector<AdKind> kinds;
        for (const auto& ad : shown())
            kinds.push_back(ad.kind);
        return kinds;
    }
    int coins() { return prefs().getInt("TotalCoinsEarned"); }
    // Opens the rewarded-interstitial countdown, lets it run out and watches the ad (or closes it early).
    void takeRewardedInterstitialOffer(bool watched) {
        // The previous offer used up the held ad, and the countdown opens only while one is held,
        // so the unit gets time to load the next.
        runFor(1.0);
        ASSERT_TRUE(rewardInter->holdsAd());
        manager->ShowRewardedInterStitialHandler();
        // Three counts of one second and a small margin, after which the ad must be on screen.
        runFor(3.1);
        finishShownAd(watched);
        frame();
    }
};

TEST_F(AdPromptsTest, APanelWithEveryFlagAsksForBannersThenAnInterstitialAndSwapsBackOnClosing) {
    startAds();
    auto& s = shower(true, true, true);
    // With game time stopped, the panel's half-second wait can only end if it counts real time.
    engine.time().setTimeScale(0);
    s.object().setActive(true);
    // 0.45 s and then 0.1 s more, 0.55 s in all, puts the two checks on either side of the half
    // second.
    runFor(0.45);
    EXPECT_THAT(banners(), IsEmpty());
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_FALSE(topBanner->AdHideCalled);

    runFor(0.1);
    EXPECT_TRUE(topBanner->AdHideCalled) << "the top banner was asked for, then gave way to the rectangle";
    EXPECT_THAT(shownKinds(), ElementsAre(AdKind::Interstitial));
    // The rectangle is looked for after the interstitial has closed, with 0.5 s for a load that
    // takes 0.1 s.
    finishShownAd(false);
    runFor(0.5);
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].placement, BannerPlacement::BottomLeft);
    EXPECT_EQ(banners()[0].format, BannerFormat::rectangle());

    // Closing the panel is enough to bring the top banner back; the test makes no banner request
    // itself.
    s.object().setActive(false);
    runFor(0.5);
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].placement, BannerPlacement::Top);
}

// The cases share one fixture and run in order: the first needs the manager not yet started, the
// later two need it started.
TEST_F(AdPromptsTest, APanelClosedBeforeHalfASecondAsksForNothingButStillRestoresTheTopBanner) {
    struct Case {
        const char* name;
        bool initialised;
        bool closeByDisabling;
    };
    for (const Case c : {Case{"before init", false, false}, Case{"after init", true, false},
                         Case{"component disabled", true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.initialised && !manager->InitSucceded) startAds();
        // The previous case leaves the top banner up. It has to be taken down and the manager's
        // mark of a shown banner cleared, or the restore checked below would prove nothing.
        topBanner->HideAd();
        manager->HideBanner();
        auto& s = shower(false, true, true);
        s.object().setActive(true);
        runFor(0.3);
        if (c.closeByDisabling) {
            s.setEnabled(false);
        } else {
            s.object().setActive(false);
        }
        // Well past the half second, so a request still pending after the panel closed would show
        // up here.
        runFor(2.0);
        EXPECT_THAT(shown(), IsEmpty());
        ASSERT_EQ(banners().size(), 1u);
        EXPECT_EQ(banners()[0].placement, BannerPlacement::Top);
    }
}

TEST_F(AdPromptsTest, TheCountdownRunsInRealTimeOverAPausedGame) {
    startAds();
    engine.time().setTimeScale(0);
    manager->ShowRewardedInterStitialHandler();
    ASSERT_TRUE(rewardPanel->object().activeSelf());
    EXPECT_EQ(rewardMessage->text, "Ads Starting in 3 sec");
    runFor(1.05);
    EXPECT_EQ(rewardMessage->text, "Ads Starting in 2 sec");
    runFor(1.0);
    EXPECT_EQ(rewardMessage->text, "Ads Starting in 1 sec");
    // 1.05 + 1.0 + 0.85 makes 2.9 s, just short of the end of the count; the 0.15 s below takes it
    // to 3.05 s.
    runFor(0.85);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_TRUE(rewardPanel->object().activeSelf());

    runFor(0.15);
    EXPECT_THAT(shownKinds(), ElementsAre(AdKind::RewardedInterstitial));
    EXPECT_FALSE(rewardPanel->object().activeSelf());
    // The count is back at its start once the ad is shown, ready for the next offer.
    EXPECT_EQ(rewardPanel->i, 3);
}

TEST_F(AdPromptsTest, DecliningShowsAnInterstitialInsteadAndTheNextCountStartsAfresh) {
    startAds();
    manager->ShowRewardedInterStitialHandler();
    runFor(1.05);
    rewardPanel->Nothanks();
    EXPECT_FALSE(rewardPanel->object().activeSelf());
    EXPECT_EQ(rewardPanel->i, 3);
    // Longer than the two seconds or so left on the count. Had it kept running, a rewarded
    // interstitial would be in the list as well.
    runFor(5);
    EXPECT_THAT(shownKinds(), ElementsAre(AdKind::Interstitial));
    finishShownAd(false);

    manager->ShowRewardedInterStitialHandler();
    EXPECT_EQ(rewardMessage->text, "Ads Starting in 3 sec");
}

TEST_F(AdPromptsTest, APanelClosedAnotherWayGoesOnFromWhereItWas) {
    startAds();
    manager->ShowRewardedInterStitialHandler();
    runFor(1.05);
    // Deactivating the object, unlike Nothanks, neither resets the count nor asks for an
    // interstitial: it stays at 2 through the three seconds that follow.
    rewardPanel->object().setActive(false);
    runFor(3);
    EXPECT_THAT(shown(), IsEmpty());
    rewardPanel->object().setActive(true);
    EXPECT_EQ(rewardMessage->text, "Ads Starting in 2 sec");
}

TEST_F(AdPromptsTest, DisablingAndEnablingTheCountdownKeepsOneCount) {
    startAds();
    manager->ShowRewardedInterStitialHandler();
    runFor(1.05);
    // Off and on again with no frame between. If the old count survived beside a new one, two
    // would be taken off per second and the value below would not be 1.
    rewardPanel->setEnabled(false);
    rewardPanel->setEnabled(true);
    runFor(1.05);
    EXPECT_EQ(rewardPanel->i, 1) << "one second off per second";
    EXPECT_THAT(shown(), IsEmpty());
    runFor(1.0);
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(AdPromptsTest, EachRewardedInterstitialWatchedToTheEndPaysFiveHundredCoins) {
    // Starts from a balance other than zero to show that coins are added to it: 250 + 2 * 500 =
    // 1250.
    prefs().setInt("TotalCoinsEarned", 250);
    startAds();
    takeRewardedInterstitialOffer(true);
    takeRewardedInterstitialOffer(true);
    EXPECT_EQ(coins(), 1250);
    takeRewardedInterstitialOffer(false);
    EXPECT_EQ(coins(), 1250) << "closing early pays nothing";
}

TEST_F(AdPromptsTest, TheUnlockPanelPassesTheCallersRewardToARewardedVideo) {
    startAds();
    int paid = 0;
    // The panel opens because a rewarded interstitial is held, although the ad at the end of the
    // count is a rewarded video.
    manager->ShowRewardedHandler([&paid] { ++paid; });
    ASSERT_TRUE(unlockPanel->object().activeSelf());
    EXPECT_EQ(unlockMessage->text, "Ads Starting in 5 sec");
    runFor(4.9);
    EXPECT_THAT(shown(), IsEmpty());
    runFor(0.2);
    EXPECT_THAT(shownKinds(), ElementsAre(AdKind::Rewarded));
    EXPECT_FALSE(unlockPanel->object().activeSelf());
    finishShownAd(true);
    // Leaves time after the ad for a second payment to appear, so the count of 1 also rules that
    // out.
    runFor(0.5);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdPromptsTest, TheTestPanelDrivesTheManager) {
    bus::SampleScript* panel = nullptr;
    engine.world().build(
        [&] { panel = engine.world().createObject("Test").addComponent<bus::SampleScript>(); });
    // Methods are called by name, and the assertion on the result catches a name that is not
    // found.
    ASSERT_TRUE(panel->invoke("initialize", false));
    runFor(1.0);
    EXPECT_TRUE(manager->InitSucceded);

    ASSERT_TRUE(panel->invoke("ShowSmartBanner"));
    runFor(0.5);
    EXPECT_TRUE(bannerAt(BannerPlacement::Top));
    ASSERT_TRUE(panel->invoke("ShowRectBanner"));
    runFor(0.5);
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].placement, BannerPlacement::BottomRight);
    ASSERT_TRUE(panel->invoke("HideRectBanner"));
    runFor(0.5);
    EXPECT_TRUE(bannerAt(BannerPlacement::Top));

    // The call succeeds but no ad is shown within half a second, so the app-open ad below is the
    // only entry in the list.
    ASSERT_TRUE(panel->invoke("ShowInterstitial"));
    runFor(0.5);
    EXPECT_THAT(shown(), IsEmpty());
    ASSERT_TRUE(panel->invoke("ShowAppOpen"));
    runFor(0.5);
    EXPECT_THAT(shownKinds(), ElementsAre(AdKind::AppOpen));
    EXPECT_TRUE(manager->AdShown);
}

}  // namespace
}  // namespace adsgame
