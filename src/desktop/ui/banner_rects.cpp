/*
 * Asks BannerArea where each visible banner belongs and returns the rectangles in canvas units,
 * paired with copies of the banners in the order given.
 */
#include "desktop/ui/banner_rects.h"

#include "platform/ads_sdk/banner_area.h"
#include "platform/engine/ui/canvas.h"

namespace desktop {

namespace ads = engine::ads;

namespace {

// Tied to the reference height rather than the window's, so a dp is the same number of canvas
// units in every window.
constexpr float kUnitsPerDp = engine::Canvas::kReferenceHeight / ads::BannerArea::kScreenHeightDp;

}  // namespace

engine::Widget::Rect BannerRects::rectOf(const ads::SimulatedAdNetwork::VisibleBanner& banner,
                                         const CanvasView& view) {
    // The view gives half extents from the centre, so they are doubled into the full canvas size.
    auto area = ads::BannerArea::on(banner.format, banner.placement, 2 * view.halfWidth(),
                                    2 * view.halfHeight(), kUnitsPerDp);
    return {area.left, area.bottom, area.right, area.top};
}

std::vector<BannerRects::Placed> BannerRects::on(
    const std::vector<ads::SimulatedAdNetwork::VisibleBanner>& banners, const CanvasView& view) {
    std::vector<Placed> placed;
    for (const auto& banner : banners)
        placed.push_back({banner, rectOf(banner, view)});
    return placed;
}

}  // namespace desktop
