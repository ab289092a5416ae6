#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace engine {

class Image;

enum class SimpleAnimationKind { Pulse, Blink, Fill };

void describe(EnumBuilder<SimpleAnimationKind>& e);

// A short effect that plays from its start or stops, for drawing the eye to a widget. A pulse grows the
// object to `amount` times its size and back once per duration; a blink shows the object's image for the
// first half of each duration and hides it for the second; a fill runs the image's fill amount from 0 to 1
// over the duration (a progress bar for a wait of known length) and stays full when it ends. Stopping, or
// deactivation, puts the object back as it was.
class SimpleAnimation : public Component {
  public:
    static void describe(TypeBuilder<SimpleAnimation>& t) {
        t.name("SimpleAnimation")
            .field("kind", &SimpleAnimation::kind)
            .field("duration", &SimpleAnimation::duration)
            .field("loop", &SimpleAnimation::loop)
            .field("playOnEnable", &SimpleAnimation::playOnEnable)
            .field("amount", &SimpleAnimation::amount)
            .field("unscaledTime", &SimpleAnimation::unscaledTime)
            .op("Play", &SimpleAnimation::play)
            .op("Stop", &SimpleAnimation::stop);
    }

    void onEnable() override;
    void onDisable() override { stop(); }
    void update() override;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Where the current cycle is, 0..1.
    float phase() const { return phase_; }

    SimpleAnimationKind kind = SimpleAnimationKind::Pulse;
    float duration = 1;  // s, one cycle
    bool loop = true;
    bool playOnEnable = true;
    float amount = 1.15f;
    // Keeps playing while the game is paused (time scale 0), as panels shown over a pause need.
    bool unscaledTime = false;

  private:
    void apply();
    void restore();
    Image* image() const;

    bool playing_ = false;
    float elapsed_ = 0;
    float phase_ = 0;
    Vec3 restScale_ = Vec3::one();
    float restAlpha_ = 1;
};

}  // namespace engine
