/*
 * Each update takes the first active controller in the list, maps its speed and throttle to a
 * pitch and gain, and writes both to the audio source.
 */
#include "vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/scene_object.h"

namespace bus {

void EngineSound::describe(engine::TypeBuilder<EngineSound>& t) {
    t.name("EngineSound").field("vehicles", &EngineSound::vehicles);
}

// Half speed at full throttle weighs 0.56 for pitch, giving 0.8 + 1.3 * 0.56 = 1.528, and 0.65 for
// gain, giving 0.7725.
EngineSound::Note EngineSound::noteFor(float speedShare, float throttle) {
    float s = std::clamp(speedShare, 0.0f, 1.0f), p = std::clamp(throttle, 0.0f, 1.0f);
    // The pedal lifts the note a little ahead of the speed, as an engine revs before the bus moves.
    return {kIdlePitch + (kTopPitch - kIdlePitch) * (0.88f * s + 0.12f * p),
            kIdleGain + (1 - kIdleGain) * std::min(1.0f, 0.7f * s + 0.3f * p)};
}

void EngineSound::update() {
    if (!source_) source_ = getComponent<engine::AudioSource>();
    engine::AudioSource* source = source_.get();
    if (!source) return;
    const vehicle_physics::VehicleController* driven = nullptr;
    for (const auto& v : vehicles) {
        if (const auto* c = v.get(); c && c->isActiveAndEnabled()) {
            driven = c;
            break;
        }
    }
    Note note = noteFor(0, 0);
    // Reversing sounds like driving forward at the same speed; a top speed of zero stays at idle
    // rather than dividing by zero.
    if (driven && driven->maxForwardSpeed > 0)
        note =
            noteFor(std::abs(driven->forwardSpeed()) / driven->maxForwardSpeed, std::abs(driven->throttle));
    source->setPitch(note.pitch);
    source->setGain(note.gain);
}

}  // namespace bus
