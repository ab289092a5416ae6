#pragma once

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_format.h"

namespace engine::ads {

// Where the simulated network puts a banner on a screen: a top banner centred on the top edge, the
// bottom ones in their corners, at the size its format takes on that screen. Whoever draws banners and
// whoever checks what they cover asks here, so both see them in the same place.
class BannerArea {
  public:
    // Banner sizes are density-independent pixels of a landscape phone whose screen is this high: a
    // 1080-pixel-high screen at 2.625 pixels per dp, the common phone. The game's reference canvas
    // height stands for that screen's height.
    static constexpr float kScreenHeightDp = 411;

    // In the caller's units, origin at the screen's centre, y up.
    struct Rect {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    // `unitsPerDp`: how many of the caller's units make one density-independent pixel.
    static Rect on(const BannerFormat& format, BannerPlacement placement, float screenWidth,
                   float screenHeight, float unitsPerDp);
};

}  // namespace engine::ads
