#pragma once

#include <vector>

#include "desktop/render/text_renderer.h"
#include "desktop/render/ui_painter.h"
#include "desktop/ui/canvas_view.h"

namespace engine::ads {
class SimulatedAdNetwork;
}

namespace desktop {

// What the simulated ad network puts on screen: banners as labelled rectangles where they are placed,
// and a full-screen test ad with its countdown and a close button. While the full-screen ad is up it
// takes every touch, as a phone's ad would.
class AdOverlay {
  public:
    explicit AdOverlay(engine::ads::SimulatedAdNetwork& network) : network_(network) {}

    bool covering() const;
    // What the ads lay over the game on a window of this view, in canvas units: each shown banner, and
    // the whole canvas under a full-screen ad. The game's widgets there are out of the player's reach.
    std::vector<engine::Widget::Rect> cover(const CanvasView& view) const;
    // A finger coming down while the ad covers the screen; true when the ad took it (always, then).
    bool pointerDown(float canvasX, float canvasY, const CanvasView& view);

    // The close button's click, from a key.
    void close();

    void draw(UiPainter& painter, TextRenderer& text, const CanvasView& view);

    // The close button, in canvas units, on a window of this view.
    static engine::Widget::Rect closeButton(const CanvasView& view);

  private:
    void drawBanners(UiPainter& painter, TextRenderer& text, const CanvasView& view);
    void drawFullScreen(UiPainter& painter, TextRenderer& text, const CanvasView& view);

    engine::ads::SimulatedAdNetwork& network_;
};

}  // namespace desktop
