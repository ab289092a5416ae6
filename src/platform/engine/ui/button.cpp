/*
 * Turns clicks, holds and releases into the button's bound calls, with the pressed flag pairing
 * each onRelease run to an earlier press.
 */
#include "platform/engine/ui/button.h"

namespace engine {

void Button::click() {
    if (!takesInput()) return;
    invokeAll(onClick);
    auto listeners = listeners_;  // A listener may add or clear listeners.
    for (const auto& listener : listeners)
        listener();
}

void Button::hold() {
    if (pressed_ || !takesInput()) return;
    pressed_ = true;
    invokeAll(onPress);
}

void Button::release() {
    if (!pressed_) return;
    pressed_ = false;
    invokeAll(onRelease);
}

}  // namespace engine
