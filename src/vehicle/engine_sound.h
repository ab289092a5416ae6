#pragma once

#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "platform/vehicle_physics/vehicle_controller.h"

namespace bus {

// The engine's note: the looped engine clip of this object's audio source rises in pitch and grows
// louder with the speed of whichever of `vehicles` is in use and with the throttle, and falls back to
// idle when the bus stands. The settings' effects volume stays the source's volume; this sets its gain.
class EngineSound : public engine::Component {
  public:
    struct Note {
        float pitch, gain;
    };
    static constexpr float kIdlePitch = 0.8f, kTopPitch = 2.1f;
    static constexpr float kIdleGain = 0.35f;

    static void describe(engine::TypeBuilder<EngineSound>& t);
    // At `speedShare` of the top speed (0..1) with the pedal at `throttle` (0..1).
    static Note noteFor(float speedShare, float throttle);

    void update() override;

    std::vector<engine::Ref<vehicle_physics::VehicleController>> vehicles;

  private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace bus
