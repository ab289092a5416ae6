/*
 * Follows banner slots from creation through load, hide, show and destroy, judging them by two
 * records: the journal of load events and the network's list of visible banners. Load results need
 * frames to arrive, so the tests call runFor between load() and their checks, while hiding,
 * showing and destroying take effect at once. The last test looks only at the sizes that banner
 * formats give for a screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/ad_network_fixture.h"

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BannerTest : public AdNetworkTest {
  protected:
    // Sets the events before the caller can load, so no result goes unrecorded. The lambdas copy
    // unitId because they outlive this call.
    std::shared_ptr<BannerSlot> slot(const std::string& unitId, BannerPlacement placement,
                                     BannerFormat format = BannerFormat::rectangle()) {
        auto made = service().createBanner(unitId, format, placement);
        made->setEvents(
            {.loaded = [this, unitId] { note(unitId + " loaded"); },
             .loadFailed = [this, unitId](const AdFailure& f) { note(unitId + " failed: " + f.message); }});
        return made;
    }
    // "unit@placement" for each banner on screen, in the order they were made.
    std::vector<std::string> onScreen() {
        std::vector<std::string> seen;
        for (const auto& b : network().visibleBanners()) {
            seen.push_back(b.unitId + "@" + std::string(placementName(b.placement)));
        }
        return seen;
    }
};

TEST_F(BannerTest, ALoadedBannerComesOnScreenByItselfAfterItsLatency) {
    const auto format = BannerFormat::adaptive(Orientation::Landscape, BannerFormat::kScreenWidth);
    auto top = slot("top-unit", BannerPlacement::Top, format);
    top->load({});
    // The two waits bracket the latency: nothing at 0.25 s, loaded by about 0.35 s.
    runFor(0.25);
    EXPECT_THAT(onScreen(), IsEmpty());
    EXPECT_THAT(journal, IsEmpty());
    runFor(0.1);
    EXPECT_THAT(journal, ElementsAre("top-unit loaded"));
    const auto visible = network().visibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].unitId, "top-unit");
    EXPECT_EQ(visible[0].placement, BannerPlacement::Top);
    EXPECT_EQ(visible[0].format, format);
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(BannerTest, HideShowAndDestroyDecideWhatIsOnScreen) {
    auto left = slot("rect", BannerPlacement::BottomLeft);
    auto right = slot("rect-2", BannerPlacement::BottomRight);
    right->hide();  // Before it has loaded: it must stay off screen once it does.
    left->load({});
    right->load({});
    runFor(0.5);
    EXPECT_THAT(onScreen(), ElementsAre("rect@bottom-left"));
    // No frame runs between this and the check: an already loaded banner appears at once.
    right->show();
    EXPECT_THAT(onScreen(), ElementsAre("rect@bottom-left", "rect-2@bottom-right"));
    left->hide();
    EXPECT_THAT(onScreen(), ElementsAre("rect-2@bottom-right"));
    // Shown again first, so that it is destroy() and not the earlier hide() that takes it off
    // screen.
    left->show();
    left->destroy();
    EXPECT_THAT(onScreen(), ElementsAre("rect-2@bottom-right"));
    right.reset();
    EXPECT_THAT(onScreen(), IsEmpty()) << "letting go of a slot takes it off screen";

    // Clears the notes of the first loads, so an empty journal below proves the new load reported
    // nothing.
    journal.clear();
    left->show();
    left->load({});
    runFor(1.0);
    EXPECT_THAT(onScreen(), IsEmpty()) << "a destroyed slot stays destroyed";
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(BannerTest, ASlotDestroyedWhileLoadingNeverReportsNorShows) {
    auto top = slot("top-unit", BannerPlacement::Top);
    top->load({});
    // Still within the latency, so the load is pending when the slot is destroyed; the next wait
    // goes well past it.
    runFor(0.1);
    top->destroy();
    runFor(1.0);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(onScreen(), IsEmpty());
}

TEST_F(BannerTest, AFailedLoadReportsTheMessageAndShowsNothingUntilALoadFills) {
    network().setFill("banner", false, "No banners today");
    auto top = slot("top-unit", BannerPlacement::Top);
    top->load({});
    runFor(0.5);
    EXPECT_THAT(journal, ElementsAre("top-unit failed: No banners today"));
    EXPECT_THAT(onScreen(), IsEmpty());

    network().setFill("banner", true);
    // The same slot may load again after a failure. The journal is not cleared, so the check below
    // sees both results in order.
    top->load({});
    runFor(0.5);
    EXPECT_THAT(journal, ElementsAre("top-unit failed: No banners today", "top-unit loaded"));
    EXPECT_THAT(onScreen(), ElementsAre("top-unit@top"));
}

TEST(BannerFormat, FullWidthStripsSpanTheScreenAndTheRectangleKeepsItsSize) {
    const auto adaptive = BannerFormat::adaptive(Orientation::Landscape, BannerFormat::kScreenWidth);
    for (auto [width, height] : {std::pair{640, 360}, std::pair{914, 411}, std::pair{1920, 1080}}) {
        const auto strip = adaptive.extentOn(width, height);
        EXPECT_EQ(strip.width, width);
        EXPECT_GE(strip.height, 32);
        EXPECT_LE(strip.height, 90);
        // On a landscape phone the strip is the short one: 8 to 10 % of the height.
        if (height < 480) {
            // At a height of 360 this allows 28.8 to 36, which the lower bound of 32 above narrows
            // to 32 to 36.
            EXPECT_NEAR(strip.height, height * 0.09, height * 0.01) << height;
        }
        EXPECT_EQ(BannerFormat::smart().extentOn(width, height).width, width);
        EXPECT_EQ(BannerFormat::rectangle().extentOn(width, height), (BannerFormat::Extent{300, 250}));
    }
    // The rectangle's usual width of 300 is cut to the 200 available.
    EXPECT_EQ(BannerFormat::rectangle().extentOn(200, 400).width, 200) << "never wider than the screen";
}

}  // namespace
}  // namespace adstest
