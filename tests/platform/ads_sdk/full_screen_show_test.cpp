/*
 * Takes loaded full-screen ads through showing and closing, and checks the overlay, the pausing of
 * the app and the reward. The network changes the overlay inside the call, but events and pauses
 * reach the journal in a later frame, so the tests check the overlay first, then step a frame and
 * read the journal. A reward can come from watching to the end or from the play time running out,
 * and must be paid once at most.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/ad_network_fixture.h"

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ShownAd = SimulatedAdNetwork::ShownAd;

// The parameter is the kind of ad and whether it is watched to the end (true) or closed early
// (false).
class ShowTest : public AdNetworkTest, public ::testing::WithParamInterface<std::tuple<AdKind, bool>> {};

TEST_P(ShowTest, AnAdCoversTheAppUntilClosedAndPaysOnlyWhenRewardedAndWatchedToTheEnd) {
    const auto [kind, watched] = GetParam();
    auto ad = loaded(kind, "unit-x");
    ASSERT_TRUE(ad);
    journalEvents(*ad);
    network().markShownLog();

    ad->show(journalReward());
    ad.reset();  // The network keeps a shown ad alive until it closes.
    const auto overlay = network().currentOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->kind, kind);
    EXPECT_EQ(overlay->unitId, "unit-x");
    EXPECT_GT(overlay->secondsLeft, 0);
    EXPECT_THAT(journal, IsEmpty()) << "nothing is told inside the show call";
    // The frame delivers what show() set off: first the ad's own event, then the pause of the app.
    frame();
    EXPECT_THAT(journal, ElementsAre("opened", "pause"));
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_THAT(network().shownLog(), ElementsAre(ShownAd{kind, "unit-x"}));

    // The play time has to be longer than this second, or a rewarded ad would have paid before it
    // was closed early.
    runFor(1.0);
    journal.clear();
    ASSERT_TRUE(watched ? network().watchToEnd() : network().closeEarly());
    EXPECT_FALSE(network().currentOverlay());
    EXPECT_THAT(journal, IsEmpty()) << "told in the next frame";
    frame();
    // Watching to the end pays only for rewarded kinds; an interstitial or app-open ad just
    // closes.
    if (watched && isRewardedKind(kind)) {
        EXPECT_THAT(journal, ElementsAre("reward 1", "closed", "resume"));
    } else {
        EXPECT_THAT(journal, ElementsAre("closed", "resume"));
    }
    EXPECT_FALSE(engine.applicationPaused());

    const auto told = journal;
    // Long enough for a leftover timer of the closed ad to show itself as an extra entry.
    runFor(30);
    EXPECT_EQ(journal, told) << "no late reward once the play time has passed";
    EXPECT_FALSE(network().watchToEnd()) << "nothing left on screen";
    EXPECT_FALSE(network().closeEarly());
    EXPECT_EQ(offMainThread, 0);
}

// Four kinds times two endings make eight tests. Test names may not contain hyphens, so "app-open"
// closed early becomes "app_open_ClosedEarly".
INSTANTIATE_TEST_SUITE_P(KindsAndEndings, ShowTest,
                         ::testing::Combine(::testing::ValuesIn(kFullScreenKinds), ::testing::Bool()),
                         [](const auto& tested) {
                             std::string name(kindName(std::get<0>(tested.param)));
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name + (std::get<1>(tested.param) ? "_Watched" : "_ClosedEarly");
                         });

// A rewarded ad pays at the end of its play time even while still on screen, and never twice.
class PlayTimeTest : public AdNetworkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayTimeTest, TheRewardComesWhenThePlayTimeRunsOutAndOnlyOnce) {
    const bool thenWatch = GetParam();
    auto ad = loaded(AdKind::RewardedInterstitial, "unit-r");
    ASSERT_TRUE(ad);
    journalEvents(*ad);
    ad->show(journalReward());
    frame();
    // Read from the overlay rather than written as a number, so the test follows the configured
    // play time.
    const double playSeconds = network().currentOverlay()->secondsLeft;
    // Stops 0.1 s before the end; the next 0.2 s carry it past, so the reward must fall between
    // the two checks.
    runFor(playSeconds - 0.1);
    EXPECT_THAT(journal, ElementsAre("opened", "pause"));
    EXPECT_FALSE(network().currentOverlay()->rewardEarned);
    runFor(0.2);
    EXPECT_THAT(journal, ElementsAre("opened", "pause", "reward 1"));
    const auto overlay = network().currentOverlay();
    ASSERT_TRUE(overlay) << "it stays up until closed";
    EXPECT_TRUE(overlay->rewardEarned);
    EXPECT_EQ(overlay->secondsLeft, 0);

    // The reward is already paid, so neither ending may add another.
    ASSERT_TRUE(thenWatch ? network().watchToEnd() : network().closeEarly());
    frame();
    EXPECT_THAT(journal, ElementsAre("opened", "pause", "reward 1", "closed", "resume"));
}

INSTANTIATE_TEST_SUITE_P(ThenWatchedOrClosed, PlayTimeTest, ::testing::Bool());

TEST_F(AdNetworkTest, ARewardedAdClosedEarlyPaysNothingEvenOnceItsPlayTimeHasPassed) {
    auto ad = loaded(AdKind::Rewarded, "unit-r");
    ASSERT_TRUE(ad);
    journalEvents(*ad);
    ad->show(journalReward());
    // Closes before the play time is up, then waits a minute in which the abandoned timer would
    // have fired.
    runFor(1.0);
    network().closeEarly();
    runFor(60);
    EXPECT_THAT(journal, ElementsAre("opened", "pause", "closed", "resume"));
}

// The network's thread runs alongside the frame, so a close in the frame in which the play time ran out
// may come before that thread has told the reward: the reward is paid once either way.
TEST_F(AdNetworkTest, AnAdClosedAsItsPlayTimeRunsOutPaysOnceWhicheverThreadComesFirst) {
    // Repeated many times because the order of the two threads can differ from one show to the
    // next.
    constexpr int kShows = 100;
    int rewards = 0;
    for (int i = 0; i < kShows; ++i) {
        auto ad = loaded(AdKind::Rewarded, "unit-r");
        ASSERT_TRUE(ad);
        ad->show([&](const EarnedReward&) {
            noteMainThread();
            ++rewards;
        });
        frame();
        const auto overlay = network().currentOverlay();
        ASSERT_TRUE(overlay);
        // Moves only the network's time past the end of the ad, without a frame, so its thread
        // wakes while the close below is made. The extra 1e-6 keeps rounding from leaving the time
        // just short.
        network().advanceTo(engine.time().realtimeSinceStartup() + overlay->secondsLeft + 1e-6);
        network().closeEarly();
        // The engine's clock catches up with the network's before the next load.
        runFor(overlay->secondsLeft + kFrame);
        // Compared in each round, so a missing reward cannot be hidden by a double one later.
        ASSERT_EQ(rewards, i + 1) << "show " << i;
    }
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(AdNetworkTest, TheRewardIsToldOnItsOwnBeforeTheClose) {
    auto ad = loaded(AdKind::Rewarded, "unit-r");
    ASSERT_TRUE(ad);
    bool closed = false;
    // Starts as true, so the test also fails if the reward never comes.
    bool closedBeforeReward = true;
    ad->setEvents({.closed = [&] { closed = true; }});
    ad->show([&](const EarnedReward&) { closedBeforeReward = closed; });
    frame();
    network().watchToEnd();
    frame();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(closedBeforeReward);
}

TEST_F(AdNetworkTest, AnAdShowsOnceAndASecondShowFailsWithoutCoveringTheApp) {
    auto ad = loaded(AdKind::Interstitial, "unit-i");
    ASSERT_TRUE(ad);
    journalEvents(*ad);
    network().markShownLog();
    ad->show();
    frame();
    network().closeEarly();
    frame();
    journal.clear();

    // The same ad object again: its one show is used up, and the failure arrives as an event in
    // the next frame.
    ad->show();
    EXPECT_FALSE(network().currentOverlay());
    frame();
    EXPECT_THAT(journal, ElementsAre("show failed: This ad has already been shown; load another."));
    EXPECT_FALSE(engine.applicationPaused());
    // The refused show leaves no entry in the log.
    EXPECT_THAT(network().shownLog(), ElementsAre(ShownAd{AdKind::Interstitial, "unit-i"}));
}

TEST_F(AdNetworkTest, AnAdRefusedWhileAnotherIsOnScreenCanShowLater) {
    auto first = loaded(AdKind::AppOpen, "unit-open");
    auto second = loaded(AdKind::Interstitial, "unit-i");
    ASSERT_TRUE(first && second);
    // Only the second ad is journalled; the first shows up just through the "pause" it causes.
    journalEvents(*second);
    first->show();
    second->show();
    frame();
    EXPECT_THAT(journal, ElementsAre("pause", "show failed: Another full-screen ad is on screen."));
    EXPECT_EQ(network().currentOverlay()->kind, AdKind::AppOpen);

    network().closeEarly();
    frame();
    journal.clear();
    // Being refused did not use up the ad, so it needs no new load.
    second->show();
    frame();
    EXPECT_THAT(journal, ElementsAre("opened", "pause"));
    EXPECT_EQ(network().currentOverlay()->kind, AdKind::Interstitial);
}

TEST_F(AdNetworkTest, TheShownLogListsWhatCameUpSinceTheMark) {
    network().markShownLog();
    for (AdKind kind : {AdKind::Rewarded, AdKind::AppOpen}) {
        auto ad = loaded(kind, "unit");
        ASSERT_TRUE(ad);
        // The show is logged without waiting for a frame: none runs between the last show and the
        // check.
        ad->show();
        network().closeEarly();
    }
    EXPECT_THAT(network().shownLog(),
                ElementsAre(ShownAd{AdKind::Rewarded, "unit"}, ShownAd{AdKind::AppOpen, "unit"}));
    network().markShownLog();
    EXPECT_THAT(network().shownLog(), IsEmpty());
}

}  // namespace
}  // namespace adstest
