#pragma once

#include <string>
#include <vector>

#include "platform/engine/ui/widget.h"

namespace engine {

class SceneObject;
class World;

// Whether the player can see and touch a widget: it is shown (active, enabled, under a live canvas, with
// an area), it lies whole inside the part of the canvas the window shows, and at its centre neither an ad
// drawn over the game nor another widget that takes a finger sits on top of it. Scripts check single
// widgets with it and the layout test checks every screen with it, so both hold the game to one rule.
//
// The ad network's rectangles come in from the caller, in canvas units: the UI knows nothing of ads.
class WidgetVisibility {
  public:
    // Canvas units: the reference canvas scaled to fit the window whole and centred, so a window wider
    // than 16:9 shows more than 1920 units across and a narrower one more than 1080 up.
    struct CanvasSize {
        float width = 0, height = 0;
    };

    enum class Reason { Visible, NotShown, NoArea, OutsideWindow, UnderAd, Covered };

    struct Verdict {
        Reason reason = Reason::Visible;
        Widget::Rect rect;                  // The widget's rectangle as tested.
        Widget::Rect ad;                    // The ad on top, for UnderAd.
        const Widget* coveredBy = nullptr;  // The widget on top, for Covered.

        bool visible() const { return reason == Reason::Visible; }
        // One phrase for a failure line: "outside the window (x -1000..-900 of -960..960)".
        std::string describe(CanvasSize canvas) const;
    };

    // The canvas a window of this many pixels (or any units, only the ratio counts) shows.
    static CanvasSize canvasFor(int windowWidth, int windowHeight);

    // `ads`: every rectangle an ad covers the game with (banners; a full-screen ad covers the whole
    // canvas), topmost or not, in canvas units.
    static Verdict of(World& world, const Widget& widget, CanvasSize canvas,
                      const std::vector<Widget::Rect>& ads);

    // The widget on an object that a finger works: its button, slider or shielding image, else its first
    // widget; nullptr when it has none.
    static const Widget* faceOf(const SceneObject& object);
};

}  // namespace engine
