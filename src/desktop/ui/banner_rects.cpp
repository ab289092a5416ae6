#include "desktop/ui/banner_rects.h"

#include "platform/engine/ui/canvas.h"

namespace desktop {

namespace ads = engine::ads;

namespace {

constexpr float kUnitsPerDp = engine::Canvas::kReferenceHeight / BannerRects::kScreenHeightDp;

int screenDp(float units) {
    return static_cast<int>(units / kUnitsPerDp);
}

}  // namespace

engine::Widget::Rect BannerRects::rectOf(const ads::SimulatedAdNetwork::VisibleBanner& banner,
                                         const CanvasView& view) {
    float halfW = view.halfWidth(), halfH = view.halfHeight();
    auto extent = banner.format.extentOn(screenDp(2 * halfW), screenDp(2 * halfH));
    float w = static_cast<float>(extent.width) * kUnitsPerDp;
    float h = static_cast<float>(extent.height) * kUnitsPerDp;
    switch (banner.placement) {
        case ads::BannerPlacement::Top:
            return {-w * 0.5f, halfH - h, w * 0.5f, halfH};
        case ads::BannerPlacement::BottomLeft:
            return {-halfW, -halfH, -halfW + w, -halfH + h};
        case ads::BannerPlacement::BottomRight:
            return {halfW - w, -halfH, halfW, -halfH + h};
    }
    return {};
}

std::vector<BannerRects::Placed> BannerRects::on(
    const std::vector<ads::SimulatedAdNetwork::VisibleBanner>& banners, const CanvasView& view) {
    std::vector<Placed> placed;
    for (const auto& banner : banners)
        placed.push_back({banner, rectOf(banner, view)});
    return placed;
}

}  // namespace desktop
