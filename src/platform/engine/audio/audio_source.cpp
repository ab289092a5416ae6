/*
 * Forwards play, stop and level changes to the audio backend and tracks whether the source's own
 * clip is still running. playing_ concerns that clip alone, while sounding_ is set by one-shots
 * too, so stop also reaches a source that has only played one-shots. Setters store their value at
 * any time but call the backend only while sounding_ is set; play sends the stored values.
 */
#include "platform/engine/audio/audio_source.h"

#include <algorithm>

#include "platform/engine/audio/audio_system.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"

namespace engine {

AudioSystem& AudioSource::audio() const {
    return engine().system<AudioSystem>();
}

double AudioSource::now() const {
    return engine().time().realtimeSinceStartup();
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    stop();
}

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    log().error(object().path() + ": cannot " + what + " on an inactive or disabled AudioSource");
    return false;
}

void AudioSource::sound(const AudioPlay& play) {
    audio().backend().play(*this, play);
    sounding_ = true;
}

void AudioSource::play() {
    if (clip.empty() || !canPlay("play")) return;
    sound(AudioPlay{clip.name, volume() * gain_, pitch_, mute_, loop, false});
    playing_ = true;
    startedAt_ = now();
    length_ = audio().clipLength(clip.name);
}

void AudioSource::stop() {
    playing_ = false;
    if (!sounding_) return;
    sounding_ = false;
    audio().backend().stop(*this);
}

void AudioSource::playOneShot(const AudioClipRef& oneShotClip, float volumeScale) {
    if (oneShotClip.empty()) {
        log().error(object().path() + ": playOneShot was given no clip");
        return;
    }
    if (!canPlay("play a one-shot")) return;
    sound(AudioPlay{oneShotClip.name, volume() * std::max(volumeScale, 0.0f), 1, mute_, false, true});
}

// playing_ stays set when a clip runs out, so its end is worked out here: a 2 s clip started at 10
// s reads as over from 12 s.
bool AudioSource::isPlaying() const {
    if (!playing_ || loop || !length_) return playing_;
    return now() - startedAt_ < *length_;
}

// Clamped on reading as well, since the registered volume field refers to volume_ directly and
// bypasses setVolume.
float AudioSource::volume() const {
    return std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    updateLevel();
}

void AudioSource::setGain(float gain) {
    gain = std::clamp(gain, 0.0f, 1.0f);
    if (gain == gain_) return;
    gain_ = gain;
    updateLevel();
}

void AudioSource::setPitch(float pitch) {
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (sounding_) audio().backend().setPitch(*this, pitch_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    updateLevel();
}

void AudioSource::updateLevel() {
    // A volume of 0.8 with a gain of 0.5 reaches the backend as 0.4.
    if (sounding_) audio().backend().setLevel(*this, volume() * gain_, mute_);
}

}  // namespace engine
