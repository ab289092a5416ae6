/*
 * Computes a banner's rectangle by asking its format for a size in whole dp and setting that
 * against the screen's edges.
 */
#include "platform/ads_sdk/banner_area.h"

namespace engine::ads {

BannerArea::Rect BannerArea::on(const BannerFormat& format, BannerPlacement placement, float screenWidth,
                                float screenHeight, float unitsPerDp) {
    // The cast drops the fraction: 1080 units at 2.625 per dp give 411. Scaled back, a 300x250
    // rectangle covers 787.5 by 656.25 units.
    auto dp = [&](float units) { return static_cast<int>(units / unitsPerDp); };
    auto extent = format.extentOn(dp(screenWidth), dp(screenHeight));
    float w = static_cast<float>(extent.width) * unitsPerDp;
    float h = static_cast<float>(extent.height) * unitsPerDp;
    float halfW = screenWidth * 0.5f, halfH = screenHeight * 0.5f;
    switch (placement) {
        case BannerPlacement::Top:
            return {-w * 0.5f, halfH - h, w * 0.5f, halfH};
        case BannerPlacement::BottomLeft:
            return {-halfW, -halfH, -halfW + w, -halfH + h};
        case BannerPlacement::BottomRight:
            return {halfW - w, -halfH, halfW, -halfH + h};
    }
    return {};
}

}  // namespace engine::ads
