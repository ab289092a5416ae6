/*
 * Game time gathers in a clock that flips the child objects on or off, at most once per update.
 */
#include "vehicle/indicator_flasher.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"

namespace bus {

void IndicatorFlasher::describe(engine::TypeBuilder<IndicatorFlasher>& t) {
    t.name("IndicatorFlasher")
        .field("period", &IndicatorFlasher::period)
        .field("sound", &IndicatorFlasher::sound);
}

// Switched on lit, as the button's first look is, with its tick.
void IndicatorFlasher::onEnable() {
    clock_ = 0;
    show(true);
}

void IndicatorFlasher::update() {
    // A zero or negative period freezes the current look.
    if (period <= 0) return;
    clock_ += engine().time().deltaTime();
    if (clock_ < period) return;
    // Keeps the overshoot so the rhythm doesn't drift: with period 1, a clock of 1.02 carries 0.02
    // over.
    clock_ -= period;
    show(!lit_);
}

void IndicatorFlasher::show(bool lit) {
    lit_ = lit;
    for (const auto& lamp : object().children())
        lamp->setActive(lit);
    if (lit)
        if (SoundManager* s = sound.get()) s->IndicatorTick();
}

}  // namespace bus
