#pragma once

#include "desktop/render/mat4.h"

namespace desktop {

// Where the 1920x1080 reference canvas sits in the window: scaled to fit whole and centred, the spare
// width or height left as margins on both sides. Drawing and the pointer both go through here, so a
// widget is hit where it is seen.
class CanvasView {
  public:
    struct Point {
        float x = 0, y = 0;
    };

    // The window in its own units (what mouse events use) and in drawable pixels (what GL draws).
    CanvasView(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Window units, origin top left, y down → canvas units, origin at the centre, y up.
    Point toCanvas(float windowX, float windowY) const;
    Point toWindow(float canvasX, float canvasY) const;
    // Drawable pixels to one canvas unit, for rasterising text at the size it is shown.
    float pixelsPerUnit() const { return scale_ * pixelRatio_; }
    // Canvas units → GL clip space over the whole window, margins included.
    Mat4 projection() const;
    // The window's extent in canvas units, centred on the origin.
    float halfWidth() const { return windowWidth_ * 0.5f / scale_; }
    float halfHeight() const { return windowHeight_ * 0.5f / scale_; }

  private:
    float windowWidth_, windowHeight_;
    float scale_;
    float pixelRatio_;
};

}  // namespace desktop
