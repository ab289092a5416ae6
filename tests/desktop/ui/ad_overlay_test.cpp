/*
 * Checks how the ad overlay shares the window with the game: which touches it takes, and which
 * canvas areas it reports as covered. The tests drive the simulated ad network frame by frame
 * until an ad is ready, then query an overlay built on that same network, so closing an ad through
 * the overlay shows in the network's own state.
 */
#include "desktop/ui/ad_overlay.h"

#include "desktop/ui/banner_rects.h"

#include "desktop/desktop_fixture.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"

namespace {

using desktop::AdOverlay;
using desktop::CanvasView;
namespace ads = engine::ads;

class AdOverlayTest : public desktoptest::DesktopFixture {
  protected:
    ads::SimulatedAdNetwork& network() { return engine.system<ads::SimulatedAdNetworkSystem>().network(); }

    // An interstitial filled and put on screen, as the game would ask for one.
    void showAd() {
        // The load answers through the callback during some later frame, so frames are run until
        // it does, 120 at most. A failure hands over no ad, and the assertion after the loop
        // reports it.
        std::shared_ptr<ads::FullScreenAd> ad;
        network().loadInterstitial(
            "unit-test", {},
            [&ad](std::shared_ptr<ads::FullScreenAd> a, std::optional<ads::AdFailure>) { ad = a; });
        for (int i = 0; i < 120 && !ad; ++i)
            frames(1);
        ASSERT_TRUE(ad);
        ad->show();
        frames(1);
        ASSERT_TRUE(network().currentOverlay());
    }

    AdOverlay overlay{network()};
    CanvasView view{1280, 960, 1280, 960};  // Letterboxed: the close button sits in the window's corner.
};

TEST_F(AdOverlayTest, WhileUpTheAdTakesEveryTouchAndItsCloseButtonClosesIt) {
    EXPECT_FALSE(overlay.pointerDown(0, 0, view)) << "no ad: the touch goes to the game";
    showAd();
    EXPECT_TRUE(overlay.covering());
    EXPECT_TRUE(overlay.pointerDown(0, 0, view));
    EXPECT_TRUE(network().currentOverlay()) << "a touch beside the close button does not close it";
    engine::Widget::Rect close = AdOverlay::closeButton(view);
    // At 1280x960 a canvas unit is 2/3 of a window unit, so half the window's height is 480 /
    // (2/3) = 720 units. The button's top must fall between the canvas edge at 540 and that 720.
    EXPECT_GT(close.top, 540) << "above the canvas, in the window's margin";
    EXPECT_LE(close.top, view.halfHeight());
    EXPECT_TRUE(overlay.pointerDown((close.left + close.right) / 2, (close.bottom + close.top) / 2, view));
    EXPECT_FALSE(network().currentOverlay());
    EXPECT_FALSE(overlay.covering());
}

TEST_F(AdOverlayTest, WhatTheAdsCoverIsEachShownBannerAndTheWholeCanvasUnderAFullScreenAd) {
    EXPECT_TRUE(overlay.cover(view).empty());
    auto slot = network().createBanner("unit-banner", ads::BannerFormat::rectangle(),
                                       ads::BannerPlacement::BottomLeft);
    slot->load({});
    for (int i = 0; i < 120 && network().visibleBanners().empty(); ++i)
        frames(1);
    ASSERT_EQ(network().visibleBanners().size(), 1u);
    const engine::Widget::Rect drawn = desktop::BannerRects::rectOf(network().visibleBanners()[0], view);
    auto cover = overlay.cover(view);
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(cover[0].left, drawn.left) << "where the overlay draws it";
    EXPECT_EQ(cover[0].top, drawn.top);
    showAd();
    cover = overlay.cover(view);
    // The banner still counts while the full-screen ad is up. The full-screen area comes first in
    // the list and reaches the view's edges, margins included.
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_EQ(cover[0].left, -view.halfWidth());
    EXPECT_EQ(cover[0].top, view.halfHeight());
}

}  // namespace
