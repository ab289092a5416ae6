/*
 * Runs the behaviour that interstitial, rewarded and rewarded interstitial units share, then the
 * rules for paying out rewards. LoadAd asks for the id at AdCount, a failure moves on to the next
 * id, and ShowAd gives up the held ad and at once starts loading another from the first id.
 * Network answers wait in the main thread's queue until a frame runs, so the tests step time with
 * runFor or frame before looking at a unit. An earned reward is noted first and its callback runs
 * in a later update pass, which the journal makes visible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ads_fixture.h"

namespace adsgame {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the start of every frame's update pass and its late pass, so a test can tell where in the frame
// a reward ran.
class FrameMarker : public engine::Component {
  public:
    // The reward test needs this update to run ahead of the ad units' updates, so that a reward
    // paid in the same pass lands right behind "update" in the journal.
    static void describe(engine::TypeBuilder<FrameMarker>& t) { t.name("AdsFrameMarker").order(-1000); }
    void update() override { journal->push_back("update"); }
    void lateUpdate() override { journal->push_back("late"); }
    // Points at the fixture's journal and is not owned. It must be set before the first frame,
    // because both passes write through it unchecked.
    std::vector<std::string>* journal = nullptr;
};

class FullScreenUnitTest : public AdsFixture {
  protected:
    // One row per unit type. The show call is wrapped because the rewarded types take a callback
    // and the interstitial does not; logs is false for the type that writes none of the expected
    // lines.
    struct Kind {
        const char* name;
        bus::FullScreenAdUnit* unit;
        std::string firstId;
        std::function<void()> show;
        bool logs;
    };
    std::vector<Kind> kinds() {
        return {
            {"Interstitial", inter, "inter-a", [this] { inter->ShowAd(); }, true},
            {"Rewarded", rewarded, "rewarded-a", [this] { rewarded->ShowAd({}); }, true},
            {"RewardedInterstitial", rewardInter, "rinter-a", [this] { rewardInter->ShowAd({}); }, false},
        };
    }
    // Gives an empty list for a unit that does not log, so the same comparison also proves its
    // silence.
    std::vector<std::string> lines(std::initializer_list<std::string> expected, bool logs) {
        return logs ? std::vector<std::string>(expected) : std::vector<std::string>{};
    }
    // Call it once per test: a second marker would write its own entries into the same journal.
    void markFrames() {
        engine.world().build(
            [&] { engine.world().createObject("Marker").addComponent<FrameMarker>()->journal = &journal; });
    }
    // The entry is captured by value because the callback runs frames after this function has
    // returned.
    std::function<void()> noteReward(const std::string& entry) {
        return [this, entry] { journal.push_back(entry); };
    }
    long count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }

    std::vector<std::string> journal;
};

TEST_F(FullScreenUnitTest, AFailedIdFallsBackToTheNextAndTheShowStartsOverAtTheFirst) {
    failUnit("inter-a");
    failUnit("rewarded-a");
    failUnit("rinter-a");
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        logLines.clear();
        k.unit->LoadAd();
        runFor(0.5);
        // The index and the network's error are joined with nothing between them, giving
        // "Number0no fill for inter-a". The rewarded unit writes the same wording, so the word
        // interstitial in a line does not tell which unit wrote it.
        EXPECT_EQ(tobrixErrors(),
                  lines({"Tobrixinterstitial Loading ID Number0",
                         "Tobrixinterstitial failed Loading ID Number0no fill for " + k.firstId,
                         "Tobrixinterstitial Loading ID Number1"},
                        k.logs));
        EXPECT_TRUE(k.unit->holdsAd());
        // AdLoading covers an ad that is ready as well as one on its way; false means idle.
        EXPECT_TRUE(k.unit->AdLoading);
        EXPECT_EQ(k.unit->AdCount, 1);

        logLines.clear();
        k.show();
        // Checked before any frame runs, so the next load must start inside the show call itself.
        EXPECT_EQ(tobrixErrors(), lines({"Tobrixinterstitial Loading ID Number0"}, k.logs));
        EXPECT_EQ(k.unit->AdCount, 0);
        EXPECT_FALSE(k.unit->holdsAd());
        EXPECT_TRUE(k.unit->AdLoading);
        runFor(0.5);
        finishShownAd(false);
    }
    // The log is not marked between rounds, so this is one ad from each of the three kinds.
    EXPECT_EQ(shown().size(), 3u);
}

TEST_F(FullScreenUnitTest, WhenEveryIdFailsTheUnitIsIdleUntilAskedAgain) {
    for (const std::string id : {"inter-a", "inter-b", "rewarded-a", "rewarded-b", "rinter-a", "rinter-b"}) {
        failUnit(id);
    }
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        k.unit->LoadAd();
        runFor(0.5);
        EXPECT_FALSE(k.unit->holdsAd());
        EXPECT_FALSE(k.unit->AdLoading);
        EXPECT_EQ(k.unit->AdCount, 0);
        runFor(5);
        EXPECT_FALSE(k.unit->AdLoading) << "nothing retries by itself";

        // The failed pass has already left 0 here, so a 1 is put in to make the reset by the show
        // visible.
        k.unit->AdCount = 1;
        k.show();
        EXPECT_TRUE(k.unit->AdLoading);
        EXPECT_EQ(k.unit->AdCount, 0) << "a show while idle starts a new pass at the first id";
        runFor(0.5);
    }
    EXPECT_THAT(shown(), IsEmpty());

    // The loop's last round let another pass fail, so this unit is idle again. IsAdAvailable is
    // more than a query: on an idle unit it also starts a load.
    rewardInter->AdCount = 0;
    EXPECT_FALSE(rewardInter->IsAdAvailable());
    EXPECT_TRUE(rewardInter->AdLoading) << "asking an idle rewarded interstitial starts a pass";
}

TEST_F(FullScreenUnitTest, AnAnswerToALoadThatWasReplacedIsIgnored) {
    failUnit("inter-a");
    inter->LoadAd();
    // Both requests are for inter-a and both fail. If the first answer counted too, there would be
    // a second failure line and the index would move beyond 1.
    inter->LoadAd();
    runFor(0.5);
    EXPECT_THAT(tobrixErrors(),
                ElementsAre("Tobrixinterstitial Loading ID Number0", "Tobrixinterstitial Loading ID Number0",
                            "Tobrixinterstitial failed Loading ID Number0no fill for inter-a",
                            "Tobrixinterstitial Loading ID Number1"));
    EXPECT_TRUE(inter->holdsAd());
    EXPECT_TRUE(inter->AdLoading) << "ready, not idle with an ad";
    EXPECT_EQ(inter->AdCount, 1);
}

TEST_F(FullScreenUnitTest, AShowWhileLoadingDoesNothingAndForgetsItsCallback) {
    int early = 0;
    int later = 0;
    rewarded->LoadAd();
    // This callback is dropped, not kept for the ad that is on its way; the ad shown later pays
    // the second callback alone.
    rewarded->ShowAd([&early] { ++early; });
    runFor(0.5);
    EXPECT_THAT(shown(), IsEmpty());
    ASSERT_TRUE(rewarded->holdsAd());

    rewarded->ShowAd([&later] { ++later; });
    runFor(0.5);
    finishShownAd(true);
    runFor(0.5);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(FullScreenUnitTest, TwoShowsInARowPutUpOneAd) {
    inter->LoadAd();
    runFor(0.5);
    inter->ShowAd();
    // The first call has used up the held ad and put the unit back to loading, so this one meets
    // the same rule as a show during a load.
    inter->ShowAd();
    EXPECT_TRUE(manager->AdShown);
    EXPECT_TRUE(inter->AdLoading);
    EXPECT_FALSE(inter->holdsAd());
    runFor(0.5);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].unitId, "inter-a");
    EXPECT_TRUE(inter->holdsAd()) << "the next ad loaded while the first was on screen";
}

TEST_F(FullScreenUnitTest, TheRewardRunsOnceInAFrameUpdateAfterTheNetworkTellsOfIt) {
    markFrames();
    for (bus::RewardedAdUnit* unit :
         {static_cast<bus::RewardedAdUnit*>(rewarded), static_cast<bus::RewardedAdUnit*>(rewardInter)}) {
        SCOPED_TRACE(unit->type().name);
        journal.clear();
        unit->LoadAd();
        runFor(0.5);
        unit->ShowAd(noteReward("reward"));
        runFor(0.5);
        network().watchToEnd();
        runFor(1.0);
        ASSERT_EQ(count("reward"), 1);
        const auto reward = std::find(journal.begin(), journal.end(), "reward");
        // Keeps reward - 1 inside the journal.
        ASSERT_NE(reward, journal.begin());
        // A normal frame writes "update" and then "late". A reward paid in the update pass gives
        // "update", "reward", "late", while one paid as the frame took in the network's news would
        // follow the previous frame's "late".
        EXPECT_EQ(*(reward - 1), "update")
            << "in the update pass, not while the frame took in the network's news";
        EXPECT_FALSE(unit->isRewarded);
    }
}

TEST_F(FullScreenUnitTest, ASecondNoticeCallsTheSameCallbackAgain) {
    rewardInter->LoadAd();
    runFor(0.5);
    rewardInter->ShowAd(noteReward("reward"));
    runFor(0.5);
    finishShownAd(true);
    frame();
    ASSERT_EQ(count("reward"), 1);

    // Calls the notice handler by name, as a second notice would. The callback outlives its first
    // payment, so the next frame pays it again.
    ASSERT_TRUE(rewardInter->invoke("RewardedCompleted"));
    EXPECT_EQ(count("reward"), 1) << "not from inside the notice";
    frame();
    EXPECT_EQ(count("reward"), 2);
}

TEST_F(FullScreenUnitTest, NoRewardWithoutOneEarnedOrWithoutACallback) {
    rewarded->LoadAd();
    runFor(0.5);
    rewarded->ShowAd(noteReward("reward"));
    runFor(0.5);
    finishShownAd(false);
    runFor(0.5);
    EXPECT_EQ(count("reward"), 0) << "closed early";

    ASSERT_TRUE(rewarded->holdsAd());
    // No LoadAd is needed, as the next ad loaded during the first show. The empty callback
    // replaces the earlier one, which would otherwise raise the count here.
    rewarded->ShowAd({});
    runFor(0.5);
    finishShownAd(true);
    EXPECT_FALSE(rewarded->isRewarded) << "the notice is taken even with nobody to pay";
    EXPECT_EQ(count("reward"), 0);
}

TEST_F(FullScreenUnitTest, TheNetworksAnswersReachTheUnitsOnlyInAFrameOnTheMainThread) {
    failUnit("inter-a");
    inter->LoadAd();
    rewarded->LoadAd();
    // Lets the network reply while no frame runs, so the answers sit in the main thread's queue
    // and the units still show their old state.
    answerWithoutFrame(0.5);
    EXPECT_GT(engine.mainThread().pending(), 0u);
    EXPECT_FALSE(rewarded->holdsAd()) << "answered by the network, not yet seen by the game";
    EXPECT_EQ(inter->AdCount, 0);

    frame();
    EXPECT_TRUE(rewarded->holdsAd());
    EXPECT_EQ(inter->AdCount, 1);
    runFor(1.0);
    EXPECT_TRUE(inter->holdsAd());
    const auto mainThread = std::this_thread::get_id();
    for (const auto& line : logLines.lines()) {
        EXPECT_EQ(line.thread, mainThread) << line.text;
    }
    // Index 0 for each unit, the failure of inter-a, then index 1 for the interstitial.
    EXPECT_EQ(tobrixErrors().size(), 4u) << "two loads, a failure and the next id's load";
}

TEST_F(FullScreenUnitTest, AUnitWithoutIdsSaysSoAndStaysIdle) {
    inter->AdUnitID.clear();
    inter->LoadAd();
    runFor(0.5);
    EXPECT_FALSE(inter->AdLoading);
    const auto written = logLines.lines();
    // Searches the whole log, since this message lacks the wording of the loading lines. Index 0
    // and the count of 0 both come from the cleared list.
    EXPECT_TRUE(std::any_of(written.begin(), written.end(), [](const auto& line) {
        return line.text == "AdsManager/inter: Interstitial has no AdUnitID at index 0 (it holds 0)";
    }));
}

}  // namespace
}  // namespace adsgame
