/*
 * Converts between window coordinates, with y down from the top left, and canvas coordinates, with
 * y up from the centre, using one scale for both axes.
 */
#include "desktop/ui/canvas_view.h"

#include <algorithm>

#include "platform/engine/ui/canvas.h"

namespace desktop {

using engine::Canvas;

// Sizes are raised to at least 1, which keeps the divisions defined for an empty window. The
// smaller ratio wins, so the whole reference area fits.
CanvasView::CanvasView(int windowWidth, int windowHeight, int drawableWidth, int /*drawableHeight*/)
    : windowWidth_(static_cast<float>(std::max(windowWidth, 1))),
      windowHeight_(static_cast<float>(std::max(windowHeight, 1))),
      scale_(std::min(windowWidth_ / Canvas::kReferenceWidth, windowHeight_ / Canvas::kReferenceHeight)),
      pixelRatio_(static_cast<float>(std::max(drawableWidth, 1)) / windowWidth_) {}

// In an 800 by 600 window at scale 0.5, the top right corner (800, 0) becomes (800, 600).
CanvasView::Point CanvasView::toCanvas(float windowX, float windowY) const {
    return {(windowX - windowWidth_ * 0.5f) / scale_, (windowHeight_ * 0.5f - windowY) / scale_};
}

CanvasView::Point CanvasView::toWindow(float canvasX, float canvasY) const {
    return {windowWidth_ * 0.5f + canvasX * scale_, windowHeight_ * 0.5f - canvasY * scale_};
}

Mat4 CanvasView::projection() const {
    return Mat4::orthographic(-halfWidth(), halfWidth(), -halfHeight(), halfHeight(), -1, 1);
}

}  // namespace desktop
