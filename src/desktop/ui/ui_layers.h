#pragma once

#include <vector>

namespace engine {
class SceneObject;
class Widget;
class World;
}  // namespace engine
namespace controls {
class SteeringWheel;
}

namespace desktop {

// One thing drawn on the canvas: a widget, or a steering wheel (a control that is no widget).
struct UiLayer {
    engine::Widget* widget = nullptr;
    controls::SteeringWheel* wheel = nullptr;
};

// The canvas bottom first, as the engine's draw order gives the widgets, with every live steering wheel
// put where it stands in its canvas's hierarchy; so drawing and the pointer agree on what lies on top.
class UiLayers {
  public:
    static std::vector<UiLayer> inDrawOrder(engine::World& world);
    // The live wheel whose object is `object` or one of its ancestors.
    static controls::SteeringWheel* wheelAbove(const engine::SceneObject& object);

  private:
    static std::vector<UiLayer> placeWheels(engine::World& world,
                                            const std::vector<engine::Widget*>& widgets);
};

}  // namespace desktop
