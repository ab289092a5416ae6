#pragma once

#include <vector>

namespace engine {

class Widget;
class World;

// Which widget a finger lands on. Widgets are drawn canvas by canvas in ascending sort order (ties in
// hierarchy order), and within a canvas depth first, so later means on top.
class UiHitTest {
  public:
    // Every active, enabled widget under an active canvas, bottom first.
    static std::vector<Widget*> inDrawOrder(World& world);
    // The topmost widget under the point that takes input: an interactable button or slider, or an image
    // marked as a raycast target, which shields whatever lies below it. On one object a control wins over
    // an image, which is its backdrop. nullptr when there is none.
    static Widget* topmostAt(World& world, float canvasX, float canvasY);
};

}  // namespace engine
