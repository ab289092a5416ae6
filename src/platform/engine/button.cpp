#include "platform/engine/button.h"

namespace engine {

void Button::click() {
    if (!takesInput()) return;
    invokeAll(onClick);
    auto listeners = listeners_;  // A listener may add or clear listeners.
    for (const auto& listener : listeners)
        listener();
}

}  // namespace engine
