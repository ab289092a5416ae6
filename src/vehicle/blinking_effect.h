#pragma once

#include <vector>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/button.h"

namespace bus {

// Flashes a button between its lit and resting looks, a second each, while flashing is wanted.
class BlinkingEffect : public engine::Component {
  public:
    static constexpr double kLookSeconds = 1;

    static void describe(engine::TypeBuilder<BlinkingEffect>& t);

    void ButtonBlinking(bool value, int i);

    std::vector<engine::Ref<engine::Button>> blinking_buttons;
    // Two per slot: the lit look, then the resting look.
    std::vector<engine::SpriteRef> buttons_sprite;
    bool check = false;
    int index = 0;

  private:
    engine::Routine Blinking(int i);
    void show(int i, int sprite);
};

}  // namespace bus
