/*
 * Plays an effect on an object's scale, or on its image's alpha or fill. play saves the resting
 * scale and alpha, update turns elapsed time into a phase, and apply sets the look for that phase.
 * stop ends the effect and has restore write the resting look. An object without an image can
 * still pulse.
 */
#include "platform/engine/animation/simple_animation.h"

#include <cmath>
#include <numbers>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/image.h"

namespace engine {

void describe(EnumBuilder<SimpleAnimationKind>& e) {
    e.name("SimpleAnimationKind")
        .value("Pulse", SimpleAnimationKind::Pulse)
        .value("Blink", SimpleAnimationKind::Blink)
        .value("Fill", SimpleAnimationKind::Fill);
}

void SimpleAnimation::onEnable() {
    if (playOnEnable) play();
}

Image* SimpleAnimation::image() const {
    return getComponent<Image>();
}

void SimpleAnimation::play() {
    if (duration <= 0) {
        log().error(object().path() + ": SimpleAnimation needs a duration above 0");
        return;
    }
    // Restarting a running effect keeps the saved values; reading them again could take a
    // half-grown scale or a blinked-out alpha for the resting state.
    if (!playing_) {
        restScale_ = object().localScale();
        if (Image* i = image()) restAlpha_ = i->color.a;
    }
    playing_ = true;
    elapsed_ = 0;
    phase_ = 0;
    apply();
}

void SimpleAnimation::stop() {
    if (!playing_) return;
    playing_ = false;
    phase_ = 0;
    restore();
}

void SimpleAnimation::update() {
    if (!playing_) return;
    const Time& time = engine().time();
    elapsed_ += unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    if (elapsed_ >= duration && !loop) {
        if (kind == SimpleAnimationKind::Fill) {
            playing_ = false;
            if (Image* i = image()) i->setFillAmount(1);
            return;
        }
        stop();
        return;
    }
    // With a duration of 2, an elapsed time of 5 leaves 1, which is phase 0.5.
    phase_ = std::fmod(elapsed_, duration) / duration;
    apply();
}

void SimpleAnimation::apply() {
    if (kind == SimpleAnimationKind::Pulse) {
        // The sine is 0 at both ends and 1 at phase 0.5, so an amount of 1.15 peaks at 1.15 times
        // the resting scale and loops join without a jump.
        float grow = (amount - 1) * std::sin(std::numbers::pi_v<float> * phase_);
        object().setLocalScale(restScale_ * (1 + grow));
    } else if (kind == SimpleAnimationKind::Fill) {
        if (Image* i = image()) i->setFillAmount(phase_);
    } else if (Image* i = image()) {
        i->color.a = phase_ < 0.5f ? restAlpha_ : 0.0f;
    }
}

void SimpleAnimation::restore() {
    if (kind == SimpleAnimationKind::Pulse)
        object().setLocalScale(restScale_);
    else if (kind == SimpleAnimationKind::Fill) {
        if (Image* i = image()) i->setFillAmount(1);
    } else if (Image* i = image())
        i->color.a = restAlpha_;
}

}  // namespace engine
