#pragma once

#include <vector>

#include "desktop/ui/canvas_view.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/engine/ui/widget.h"

namespace desktop {

// Where the banners the network shows sit on the canvas of a window, so the overlay draws them and the
// layout check keeps the game's widgets clear of them in the same places.
class BannerRects {
  public:
    struct Placed {
        engine::ads::SimulatedAdNetwork::VisibleBanner banner;
        engine::Widget::Rect rect;  // Canvas units.
    };

    static std::vector<Placed> on(const std::vector<engine::ads::SimulatedAdNetwork::VisibleBanner>& banners,
                                  const CanvasView& view);
    static engine::Widget::Rect rectOf(const engine::ads::SimulatedAdNetwork::VisibleBanner& banner,
                                       const CanvasView& view);
};

}  // namespace desktop
