/*
 * Drives the sample level's ad units with script commands against a simulated network and checks
 * both the units and the script's ad expectations. A load is answered only after the latency has
 * passed in script time, so the scripts wait between loading and showing. Shown ads are kept as a
 * record that a successful expect-ad-shown uses up, which makes the order of checks matter. The
 * tables at the end separate checks that fail from lines that can't be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "ads/interstitial.h"
#include "ads/rewarded.h"
#include "app/case_names.h"
#include "app/level_run_fixture.h"
#include "app/script_ending.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"

namespace apptest {
namespace {

using ::testing::HasSubstr;

// The game's ad units on the simulated network, whose answers come after their latency (0.3 s unless
// a script says otherwise).
class Ads : public LevelRun {
  protected:
    engine::ads::SimulatedAdNetwork& network() {
        return host.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
    }
    bus::Interstitial& interstitial() { return component<bus::Interstitial>("Services"); }
    bus::Rewarded& rewarded() { return component<bus::Rewarded>("Services"); }

    // Shows the rewarded unit's ad once it has loaded; the count goes up when the game pays out.
    void showRewarded() {
        // Waiting 0.5 s leaves room for the default latency of 0.3 s.
        pass("call Rewarded LoadAd\nwait 0.5");
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(rewarded().holdsAd());
        // Called from C++ rather than by script, so that a callback can count the payout.
        rewarded().ShowAd([this] { ++rewards; });
        pass("frames 1\nexpect-ad-shown rewarded\nexpect-field Probe paused true");
    }

    // Adds up over several shows within one test, so a later check compares with the running
    // total.
    int rewards = 0;
};

// The failed check in the middle must not use up the record: the expect-ad-shown after it still
// finds the interstitial. Once that has passed, the same expect-no-ad-shown that failed before
// succeeds.
TEST_F(Ads, NoAdShownLooksSinceTheLastExpectAdShown) {
    pass("expect-no-ad-shown interstitial\ncall Interstitial LoadAd\nwait 0.5\ncall Interstitial ShowAd");
    pass("expect-no-ad-shown rewarded");
    auto outcome = run("expect-no-ad-shown interstitial");
    EXPECT_EQ(outcome.status, app::kExitFailed);
    EXPECT_THAT(outcome.err,
                HasSubstr("expected no interstitial ad shown, found one (inter-a) since the last "
                          "expect-ad-shown"));
    pass("expect-ad-shown interstitial\nexpect-no-ad-shown interstitial");
    // A banner is not a full-screen kind, so the line is unreadable rather than merely failed.
    EXPECT_EQ(run("expect-no-ad-shown banner").status, app::kExitUnreadable);
}

TEST_F(Ads, ShownAdsCountOnlySinceTheLastCheck) {
    pass("call Interstitial LoadAd\nwait 0.5\ncall Interstitial ShowAd\nexpect-ad-shown interstitial");
    pass("ad-close\nwait 0.5");
    auto again = run("expect-ad-shown interstitial");
    EXPECT_EQ(again.status, app::kExitFailed);
    EXPECT_THAT(again.err, HasSubstr("found no full-screen ad shown since the last expect-ad-shown"));
    // No LoadAd comes before this show, so the unit must be holding a new ad again after the
    // close. The 0.5 s wait above gives it time to arrive.
    pass("call Interstitial ShowAd");
    auto other = run("expect-ad-shown app-open");
    EXPECT_EQ(other.status, app::kExitFailed);
    EXPECT_THAT(other.err, HasSubstr("expected app-open ad shown, found only interstitial (inter-a)"));
}

TEST_F(Ads, WatchingToTheEndEarnsTheRewardAndClosingEarlyDoesNot) {
    showRewarded();
    pass("ad-watch\nframes 2\nexpect-field Probe paused false");
    EXPECT_EQ(rewards, 1);
    showRewarded();
    pass("ad-close\nframes 2\nexpect-field Probe paused false");
    // Still 1 from the first showing: closing early resumes the game but adds nothing.
    EXPECT_EQ(rewards, 1);
}

TEST_F(Ads, FillIsSetByKindOrByUnitAndTheUnitWins) {
    struct Case {
        const char* setting;
        bool fills;
    };
    // The unit under test is inter-a. Turning off its kind or the unit itself stops the fill,
    // turning off inter-b doesn't touch it, and its own 'on' beats the kind's 'off'. In the last
    // row the later setting for the same unit replaces the earlier one.
    const Case cases[] = {{"ad-fill interstitial off", false},
                          {"ad-fill inter-a off", false},
                          {"ad-fill inter-b off", true},
                          {"ad-fill interstitial off\nad-fill inter-a on", true},
                          {"ad-fill inter-a off\nad-fill inter-a on", true}};
    for (const auto& c : cases) {
        pass(std::string(c.setting) + "\ncall Interstitial LoadAd\nwait 0.5");
        EXPECT_EQ(interstitial().holdsAd(), c.fills) << c.setting;
        // The rows share one running host, so settings are put back before the next. The first row
        // is the one that runs before inter-a has been given a setting of its own.
        pass("ad-fill interstitial on\nad-fill inter-a on\nad-fill inter-b on");
    }
}

TEST_F(Ads, AFailedLoadSaysTheScriptsMessage) {
    pass("ad-fill rewarded off 'No inventory today'");
    // Tells three results apart: empty if no answer came, "filled" if an ad did, otherwise the
    // error's message.
    std::optional<std::string> failure;
    // Goes straight to the network with a made-up unit id, which the setting still reaches because
    // it was made for the whole rewarded kind. The callback writes to a local, so the answer must
    // arrive before the test ends.
    network().loadRewarded("any", {}, [&](auto, auto error) { failure = error ? error->message : "filled"; });
    pass("wait 0.5");
    EXPECT_EQ(failure, "No inventory today");
}

// Looks on both sides of the 2 s latency: nothing at 1.9 s, an ad at 2.1 s.
TEST_F(Ads, LatencyDelaysTheAnswer) {
    pass("ad-latency interstitial 2\ncall Interstitial LoadAd\nwait 1.9");
    EXPECT_FALSE(interstitial().holdsAd());
    pass("wait 0.2");
    EXPECT_TRUE(interstitial().holdsAd());
}

TEST_F(Ads, BannerChecksSeeWhatIsOnScreen) {
    // The first check comes before the network's answer, so a requested banner must not yet count
    // as one on screen.
    pass("call BannerAd LoadAd\nexpect-banner none\nwait 0.5\nexpect-banner top");
    auto elsewhere = run("expect-banner bottom-left");
    EXPECT_EQ(elsewhere.status, app::kExitFailed);
    EXPECT_THAT(elsewhere.err,
                HasSubstr("expected a banner at bottom-left, found a banner at top (banner-a)"));
    auto none = run("expect-banner none");
    EXPECT_THAT(none.err, HasSubstr("expected no banner, found a banner at top (banner-a)"));
    pass("call BannerAd HideAd\nexpect-banner none");
}

class AdEnding : public EndingTable<LevelRun> {};

TEST_P(AdEnding, SaysWhatWasExpectedAndFound) {
    expectEnding();
}

// These lines are well formed, but the run doesn't bear them out: no ad has been loaded or shown
// when they execute.
INSTANTIATE_TEST_SUITE_P(
    Failures, AdEnding,
    ::testing::Values(
        Ending{"ad-watch", kFailed, "ad-watch: expected a full-screen ad on screen, found none"},
        Ending{"ad-close", kFailed, "ad-close: expected a full-screen ad on screen, found none"},
        Ending{"expect-ad-shown rewarded", kFailed, "found no full-screen ad shown"},
        Ending{"expect-banner top", kFailed, "expected a banner at top, found no banner"}),
    CaseNumber());

// These lines are refused for what they say, whatever the state of the ads. A latency of -1 is a
// number out of range, while 'soon' is no number, and the messages differ. Latency is set by kind
// only, so inter-a is refused here although ad-fill accepts it.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, AdEnding,
    ::testing::Values(
        Ending{"ad-fill interstitial maybe", kUnreadable, "'maybe' is not on or off"},
        Ending{"ad-fill '' off", kUnreadable, "an ad kind or unit id is needed"},
        Ending{"ad-fill interstitial", kUnreadable, "usage: ad-fill KIND|UNIT on|off [MESSAGE]"},
        Ending{"ad-latency interstitial -1", kUnreadable, "an ad latency must be seconds from 0 to 3600"},
        Ending{"ad-latency interstitial soon", kUnreadable, "'soon' is not a number of seconds"},
        Ending{"ad-latency inter-a 1", kUnreadable, "'inter-a' is not an ad kind"},
        Ending{"expect-ad-shown banner", kUnreadable, "'banner' is not a full-screen ad kind"},
        Ending{"expect-banner middle", kUnreadable,
               "'middle' is not top, bottom-left, bottom-right or none"}),
    CaseNumber());

}  // namespace
}  // namespace apptest
