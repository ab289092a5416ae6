#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/color.h"
#include "platform/engine/core/event_call.h"
#include "platform/engine/ui/widget.h"

namespace engine {

// A pressable widget: a click runs the listeners bound in scene data, then those added from code.
class Button : public Widget {
  public:
    static void describe(TypeBuilder<Button>& t) {
        t.name("Button")
            .field("interactable", &Button::interactable)
            .field("onClick", &Button::onClick)
            .field("onPress", &Button::onPress)
            .field("onRelease", &Button::onRelease)
            .field("sprite", &Button::sprite)
            .field("color", &Button::color);
        describeRect(t);
    }

    // Does nothing on a button that is inactive, disabled or not interactable, as a finger would find it.
    void click();
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    // A pedal acts for as long as a finger stays on it, so it needs both ends of the touch. hold does
    // nothing on a button a finger cannot press or one already held (a key repeating is the same finger);
    // release tells onRelease only when the button was held.
    void hold();
    void release();

    // Held down by a finger, for drawing; the host sets it between press and release.
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }

    bool catchesPointer() const override { return interactable; }
    void onDisable() override { pressed_ = false; }

    bool interactable = true;
    std::vector<EventCall> onClick;
    std::vector<EventCall> onPress;
    std::vector<EventCall> onRelease;
    SpriteRef sprite;
    Color color;

  private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
