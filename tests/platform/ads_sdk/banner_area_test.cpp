/*
 * Checks the edges BannerArea::on gives a banner, in units measured from the screen's centre with
 * y pointing up.
 */
#include <gtest/gtest.h>

#include "platform/ads_sdk/banner_area.h"

namespace {

using engine::ads::BannerArea;
using engine::ads::BannerFormat;
using engine::ads::BannerPlacement;

// A 640x360 dp screen drawn at 3 units per dp: 1920x1080 units, centred; the rectangle is 900x750 units.
TEST(BannerArea, TopIsCentredOnTheTopEdgeAndTheBottomOnesSitInTheirCorners) {
    // The top banner hangs from 1080 / 2 = 540 down to 540 - 750 = -210. The bottom-left one runs
    // from -960 to -960 + 900 = -60.
    struct Case {
        BannerPlacement placement;
        float left, bottom, right, top;
    } const cases[] = {
        {BannerPlacement::Top, -450, -210, 450, 540},
        {BannerPlacement::BottomLeft, -960, -540, -60, 210},
        {BannerPlacement::BottomRight, 60, -540, 960, 210},
    };
    for (const auto& c : cases) {
        auto r = BannerArea::on(BannerFormat::rectangle(), c.placement, 1920, 1080, 3);
        EXPECT_FLOAT_EQ(r.left, c.left);
        EXPECT_FLOAT_EQ(r.bottom, c.bottom);
        EXPECT_FLOAT_EQ(r.right, c.right);
        EXPECT_FLOAT_EQ(r.top, c.top);
    }
}

TEST(BannerArea, AStripSpansTheScreenItIsOn) {
    // Half of 2400 is 1200 on either side. The strip's height is only required to be positive
    // here.
    auto wide = BannerArea::on(BannerFormat::smart(), BannerPlacement::Top, 2400, 1080, 3);
    EXPECT_FLOAT_EQ(wide.left, -1200);
    EXPECT_FLOAT_EQ(wide.right, 1200);
    EXPECT_FLOAT_EQ(wide.top, 540);
    EXPECT_GT(wide.top - wide.bottom, 0);
}

}  // namespace
