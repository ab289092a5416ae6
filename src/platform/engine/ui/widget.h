#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

// A rectangle on the 1920x1080 reference canvas: origin at the canvas centre, x right, y up, in canvas
// pixels. Its centre is its object's world position, so a child's local position is an offset from its
// parent's centre.
class Widget : public Component {
  public:
    struct Rect {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    // The drawn rectangle. It follows the object's scale, so a pulsing button is hit where it is seen.
    Rect rect() const;
    bool contains(float x, float y) const;

    // Whether a finger on this widget stops here: the hit test offers it the point only then.
    virtual bool catchesPointer() const = 0;
    // Active, enabled and, for controls, interactable.
    bool takesInput() const { return isActiveAndEnabled() && catchesPointer(); }

    float width = 100;
    float height = 100;

  protected:
    template <class T>
    static void describeRect(TypeBuilder<T>& t) {
        t.field("width", &Widget::width).field("height", &Widget::height);
    }
};

}  // namespace engine
