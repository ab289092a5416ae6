#include "vehicle/blinking_effect.h"

#include "progress/scene_data.h"

namespace bus {

void BlinkingEffect::describe(engine::TypeBuilder<BlinkingEffect>& t) {
    t.name("BlinkingEffect")
        .field("blinking_buttons", &BlinkingEffect::blinking_buttons)
        .field("buttons_sprite", &BlinkingEffect::buttons_sprite)
        .field("check", &BlinkingEffect::check)
        .field("index", &BlinkingEffect::index);
}

void BlinkingEffect::ButtonBlinking(bool value, int i) {
    index = i;
    check = value;
    if (value) startRoutine(Blinking(i));
}

// A cycle always runs to its end, so a button switched off is left on its resting look; the next cycle
// flashes whichever slot is wanted by then.
engine::Routine BlinkingEffect::Blinking(int i) {
    co_await engine::wait(kLookSeconds);
    show(i, 2 * i);
    co_await engine::wait(kLookSeconds);
    show(i, 2 * i + 1);
    if (check) startRoutine(Blinking(index));
}

void BlinkingEffect::show(int i, int sprite) {
    engine::Button* button = scene_data::liveAt(*this, blinking_buttons, i, "blinking_buttons");
    const engine::SpriteRef* look = scene_data::at(*this, buttons_sprite, sprite, "buttons_sprite");
    if (button && look) button->sprite = *look;
}

}  // namespace bus
