/*
 * Pins down when an app-open ad appears: after a long enough absence, on a direct ShowAd, and not
 * on the return from another full-screen ad. Absences are made by moving the clock between a pause
 * and a resume, while runFor lets frames pass so that loads, delayed shows and reloads can happen.
 * The static stamp Time1ForAds links the cases, because a resume measures its gap from it and a
 * show that the resume triggers moves it. Delays in ShowAd run on two clocks, real time for the ad
 * and game time for the reload, and several tests change the time scale to tell them apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ads/ads_fixture.h"

namespace adsgame {
namespace {

using engine::ads::AdKind;
using ::testing::IsEmpty;

class AppOpenTest : public AdsFixture {
  protected:
    // The player leaves the game for this long and comes back.
    void away(double seconds) {
        // No frame runs between pause and resume, so the resume sees the whole gap in one step.
        engine.setApplicationPaused(true);
        clock.advance(seconds);
        engine.setApplicationPaused(false);
    }
    // Counts what shown() holds since the last markShownLog(); a test that never marks sees the
    // counts add up, as in 1, 1, 2, 3 further down.
    long appOpenShows() {
        const auto all = shown();
        return std::count_if(all.begin(), all.end(),
                             [](const auto& ad) { return ad.kind == AdKind::AppOpen; });
    }
    void holdAppOpenAd() {
        if (!appOpen->holdsAd()) appOpen->LoadAd();
        runFor(0.5);
        ASSERT_TRUE(appOpen->holdsAd());
    }
};

TEST_F(AppOpenTest, AResumeShowsTheAdOnlyMoreThanThirtySecondsAfterTheStamp) {
    struct Case {
        double gap;
        bool shows;
    };
    // The limit is strict: exactly 30.0 s shows nothing and 30.001 s does.
    for (const Case c : {Case{29, false}, Case{30.0, false}, Case{30.001, true}, Case{120, true}}) {
        SCOPED_TRACE(c.gap);
        holdAppOpenAd();
        network().markShownLog();
        // Stamped after the ad is held, so the time spent loading is not part of the gap.
        appOpen->setTime1ForAds();
        const double stamp = bus::AppOpen::Time1ForAds;
        away(c.gap);
        // A show moves the stamp to the moment of the resume. A refused resume leaves it alone, so
        // the gap keeps growing from the old stamp.
        EXPECT_EQ(bus::AppOpen::Time1ForAds, c.shows ? engine.time().utcNow() : stamp);
        runFor(0.5);
        EXPECT_EQ(appOpenShows(), c.shows ? 1 : 0);
        if (c.shows) finishShownAd(false);
    }
}

TEST_F(AppOpenTest, ComingBackFromAnotherFullScreenAdShowsNoAppOpenAd) {
    startAds();
    const std::function<void()> requests[] = {[&] { manager->ShowInterstitial(); },
                                              [&] { manager->ShowRewardedVideo({}); },
                                              [&] { manager->ShowRewardedInterStitial({}); }};
    for (const auto& request : requests) {
        runFor(1.0);
        // Makes the size check below count this request's ad and not those of earlier rounds.
        network().markShownLog();
        request();
        runFor(0.5);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_TRUE(manager->AdShown);
        // 45 s is past the 30 s limit, so the length of the absence does not explain the zero
        // count below.
        clock.advance(45);
        finishShownAd(false);
        EXPECT_FALSE(manager->AdShown);
        runFor(0.5);
        EXPECT_EQ(appOpenShows(), 0);
    }
}

TEST_F(AppOpenTest, TheReturnFromItsOwnAdIsJudgedByTheGapAlone) {
    holdAppOpenAd();
    away(31);
    runFor(1.0);
    ASSERT_EQ(appOpenShows(), 1);
    EXPECT_FALSE(manager->AdShown) << "the resume path does not mark the ad";
    EXPECT_TRUE(appOpen->holdsAd()) << "the next one loaded behind it";

    // The stamp was set when the ad was triggered, not when it closes. Closing after 10 s stays
    // under the limit, while the 31 s spent on the second ad passes it and brings up a third.
    clock.advance(10);
    finishShownAd(false);
    runFor(0.5);
    EXPECT_EQ(appOpenShows(), 1) << "back within 30 s of the trigger";

    away(31);
    runFor(1.0);
    ASSERT_EQ(appOpenShows(), 2);
    clock.advance(31);
    finishShownAd(false);
    runFor(0.5);
    EXPECT_EQ(appOpenShows(), 3) << "back more than 30 s after the trigger, with an ad held by then";
}

TEST_F(AppOpenTest, ShowingPutsUpTheNoticeThenTheAdAndBringsTheBannerBackWhenItCloses) {
    startAds();
    manager->ShowBanner(BannerPlacement::Top, manager->adaptiveSize);
    runFor(0.5);
    ASSERT_TRUE(bannerAt(BannerPlacement::Top));

    // With game time stopped, whatever still happens must be running on real time.
    engine.time().setTimeScale(0);
    appOpen->ShowAd();
    EXPECT_TRUE(notifier->activeSelf());
    EXPECT_THAT(banners(), IsEmpty());
    runFor(0.05);
    EXPECT_EQ(appOpenShows(), 0) << "the ad follows the notice";
    runFor(0.1);
    EXPECT_EQ(appOpenShows(), 1) << "0.1 s of real time later, even in a paused game";

    runFor(2.0);
    EXPECT_FALSE(appOpen->AdLoading) << "the reload waits for game time";
    engine.time().setTimeScale(1);
    // The 2 s spent at scale 0 count for nothing. The reload is due after 0.5 s of game time, so
    // it is still waiting at 0.45 and has started by 0.55.
    runFor(0.45);
    EXPECT_FALSE(appOpen->AdLoading);
    runFor(0.1);
    EXPECT_TRUE(appOpen->AdLoading);

    finishShownAd(false);
    EXPECT_FALSE(notifier->activeSelf());
    runFor(0.5);
    EXPECT_TRUE(bannerAt(BannerPlacement::Top));
}

TEST_F(AppOpenTest, AFastGameClockCannotReloadAwayTheAdAboutToBeShown) {
    holdAppOpenAd();
    // At this scale the reload's 0.5 s of game time pass in 0.025 s of real time, well before the
    // show's 0.1 s. The ad to be shown must therefore be kept apart from the one being loaded.
    engine.time().setTimeScale(20);
    appOpen->ShowAd();
    frames(3);
    ASSERT_TRUE(appOpen->AdLoading) << "the reload ran before the delayed show";
    runFor(0.1);
    EXPECT_EQ(appOpenShows(), 1);
}

TEST_F(AppOpenTest, AShowWithNothingHeldLoadsHalfASecondOfGameTimeLater) {
    failUnit("open-a");
    failUnit("open-b");
    appOpen->LoadAd();
    runFor(0.5);
    ASSERT_FALSE(appOpen->AdLoading);
    network().setFill("open-b", true);
    // Set by hand so that the 0 after ShowAd can be credited to ShowAd itself.
    appOpen->AdCount = 1;

    appOpen->ShowAd();
    EXPECT_EQ(appOpen->AdCount, 0);
    runFor(0.45);
    EXPECT_FALSE(appOpen->AdLoading);
    runFor(0.1);
    EXPECT_TRUE(appOpen->AdLoading);
    // The new pass starts at open-a, which still has no fill, and moves on to open-b, hence the
    // index 1 below.
    runFor(0.5);
    EXPECT_TRUE(appOpen->holdsAd());
    EXPECT_EQ(appOpen->AdCount, 1);
    EXPECT_THAT(tobrixErrors(), IsEmpty()) << "the app-open unit writes no log lines";
}

}  // namespace
}  // namespace adsgame
