/*
 * Follows a banner unit through showing, hiding, falling back to its next id and answers that
 * arrive late. ShowAd begins a pass at the first id and sets AdLoading, which stays true while the
 * banner is on screen; HideAd or running out of ids clears it. The tests for late answers use
 * answerWithoutFrame, which lets the network reply before the game has run a frame, and call
 * HideAd in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

namespace adsgame {
namespace {

using ::testing::IsEmpty;

class BannerAdTest : public AdsFixture {
  protected:
    // The size check guards visible[0] and also catches a view left over from an earlier ShowAd.
    void expectOnlyBanner(const std::string& unitId, BannerPlacement placement, BannerFormat format) {
        const auto visible = banners();
        ASSERT_EQ(visible.size(), 1u);
        EXPECT_EQ(visible[0].unitId, unitId);
        EXPECT_EQ(visible[0].placement, placement);
        EXPECT_EQ(visible[0].format, format);
    }
};

TEST_F(BannerAdTest, ARunningBannerKeepsItsPlaceUntilHidden) {
    topBanner->ShowAd(BannerPlacement::Top, BannerFormat::smart());
    EXPECT_TRUE(topBanner->AdLoading);
    runFor(0.5);
    expectOnlyBanner("top-a", BannerPlacement::Top, BannerFormat::smart());
    EXPECT_TRUE(topBanner->AdLoading) << "loading or showing";

    // ShowAd on a running banner is ignored, so neither place nor format changes; moving a banner
    // takes a HideAd first.
    topBanner->ShowAd(BannerPlacement::BottomRight, BannerFormat::rectangle());
    runFor(0.5);
    expectOnlyBanner("top-a", BannerPlacement::Top, BannerFormat::smart());

    topBanner->HideAd();
    EXPECT_FALSE(topBanner->AdLoading);
    EXPECT_THAT(banners(), IsEmpty());

    topBanner->ShowAd(BannerPlacement::BottomRight, BannerFormat::rectangle());
    runFor(0.5);
    expectOnlyBanner("top-a", BannerPlacement::BottomRight, BannerFormat::rectangle());
}

TEST_F(BannerAdTest, AFailedIdGivesWayToTheNextAndAfterTheLastTheBannerIsHidden) {
    failUnit("top-a");
    topBanner->ShowAd(BannerPlacement::Top, BannerFormat::smart());
    runFor(0.5);
    expectOnlyBanner("top-b", BannerPlacement::Top, BannerFormat::smart());
    EXPECT_EQ(topBanner->AdCount, 1);
    EXPECT_TRUE(topBanner->AdLoading);

    topBanner->HideAd();
    failUnit("top-b");
    // top-a still has no fill from above, so this pass fails at index 0, then at index 1, and ends
    // hidden with the index back at 0.
    topBanner->ShowAd(BannerPlacement::Top, BannerFormat::smart());
    runFor(0.5);
    EXPECT_THAT(banners(), IsEmpty());
    EXPECT_FALSE(topBanner->AdLoading);
    EXPECT_EQ(topBanner->AdCount, 0);
    EXPECT_TRUE(logLines.lines().empty()) << "banners write no log lines";

    network().setFill("top-a", true);
    topBanner->ShowAd(BannerPlacement::Top, BannerFormat::smart());
    runFor(0.5);
    expectOnlyBanner("top-a", BannerPlacement::Top, BannerFormat::smart());
}

TEST_F(BannerAdTest, ABannerThatLoadsAfterTheHideIsDestroyed) {
    topBanner->ShowAd(BannerPlacement::Top, BannerFormat::smart());
    answerWithoutFrame(0.5);
    // The answer is already waiting but not delivered, so the hide comes before the unit hears of
    // the load. The frame below then delivers news of a banner nobody wants any more.
    topBanner->HideAd();
    frame();
    EXPECT_FALSE(topBanner->AdLoading);
    runFor(0.5);
    EXPECT_THAT(banners(), IsEmpty());

    // The late answer must not leave the unit stuck: a new show has to load and appear as usual.
    topBanner->ShowAd(BannerPlacement::Top, BannerFormat::smart());
    EXPECT_TRUE(topBanner->AdLoading);
    runFor(1.0);
    expectOnlyBanner("top-a", BannerPlacement::Top, BannerFormat::smart());
}

TEST_F(BannerAdTest, AFailureOfAReplacedViewLeavesItsSuccessorAlone) {
    failUnit("top-a");
    topBanner->ShowAd(BannerPlacement::Top, BannerFormat::smart());
    answerWithoutFrame(0.5);
    // Fill returns after the first view's failure is already on its way, so the second view can
    // load top-a. If the old failure were counted against the new view, AdCount would be 1 and
    // top-b would be asked for instead.
    network().setFill("top-a", true);
    topBanner->HideAd();
    topBanner->ShowAd(BannerPlacement::BottomLeft, BannerFormat::smart());
    runFor(1.0);
    EXPECT_EQ(topBanner->AdCount, 0);
    expectOnlyBanner("top-a", BannerPlacement::BottomLeft, BannerFormat::smart());
}

TEST_F(BannerAdTest, AUnitWithoutIdsStaysHidden) {
    topBanner->AdUnitID.clear();
    topBanner->ShowAd(BannerPlacement::Top, BannerFormat::smart());
    runFor(0.5);
    EXPECT_FALSE(topBanner->AdLoading);
    EXPECT_THAT(banners(), IsEmpty());
}

}  // namespace
}  // namespace adsgame
