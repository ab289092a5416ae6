#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/scene_object.h"

namespace engine {
class Button;
class Slider;
class World;
}  // namespace engine

namespace app {

// What one player's finger can do on the screen: tap what is shown, keep a pedal down, read a label.
// It finds nothing on a hidden or disabled control, as a real finger would not.
class Finger {
  public:
    explicit Finger(engine::World& world) : world_(world) {}

    // The object at `path` while it is on screen.
    engine::SceneObject* object(std::string_view path) const;
    bool shown(std::string_view path) const;
    engine::Button* button(std::string_view path) const;
    engine::Slider* slider(std::string_view path) const;
    template <class C>
    C* component(std::string_view path) const {
        engine::SceneObject* found = object(path);
        return found ? found->getComponent<C>() : nullptr;
    }
    bool tap(std::string_view path) const;
    std::string label(std::string_view path) const;

    // A pedal bound to press and release keeps acting while held; one bound to a click takes a tap.
    static void putDown(engine::Button& pedal);
    static void lift(engine::Button& pedal);

  private:
    engine::World& world_;
};

}  // namespace app
