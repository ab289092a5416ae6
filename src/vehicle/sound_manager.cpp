/*
 * Plays the level's music, jingles and effects, and keeps source volumes in step with the stored
 * settings. Effects go through play(), which looks up a clip and a source by index. A slider
 * change goes into storage first and from there to the sources, while start() carries the stored
 * values to both sliders and sources. Silencing for a panel works on volumes, the mute flag and
 * the engine sound object and writes nothing to storage, so the player's settings survive it. A
 * missing source or storage makes the step that needs it do nothing.
 */
#include "vehicle/sound_manager.h"

#include <charconv>
#include <string>

#include "platform/engine/core/log.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"
#include "progress/scene_data.h"

namespace bus {

namespace {

// The shortest text that reads back as the same float: 0.19 shows as "0.19".
std::string decimal(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is built from the two pointers. The
    // shortest form of a float fits well within 32 characters, which leaves std::to_string as a
    // fallback only.
    return error == std::errc{} ? std::string(text, end) : std::to_string(value);
}

}  // namespace

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
    t.name("SoundManager")
        .field("audio_source", &SoundManager::audio_source)
        .field("clips", &SoundManager::clips)
        .field("vehicle_audio", &SoundManager::vehicle_audio)
        .field("music_slider", &SoundManager::music_slider)
        .field("sound_slider", &SoundManager::sound_slider)
        .op("ButtonPress", &SoundManager::ButtonPress)
        .op("LevelFail", &SoundManager::LevelFail)
        .op("LevelComplete", &SoundManager::LevelComplete)
        .op("PressureBrake", &SoundManager::PressureBrake)
        .op("Door", &SoundManager::Door)
        .op("Horn", &SoundManager::Horn)
        .op("cpsound", &SoundManager::cpsound)
        .op("IndicatorTick", &SoundManager::IndicatorTick)
        .op("MusicVolume", &SoundManager::MusicVolume)
        .op("Soundvolume", &SoundManager::Soundvolume)
        .op("MusicHandling", &SoundManager::MusicHandling)
        .op("SoundHandling", &SoundManager::SoundHandling)
        .op("VehicleSound", &SoundManager::VehicleSound);
}

void SoundManager::start() {
    const auto music = storedMusic();
    const auto sound = storedSound();
    // Both values come from the same storage. Without it, sliders and sources keep what the scene
    // gave them.
    if (!music || !sound) return;
    if (auto* slider = scene_data::assigned(*this, music_slider, "music_slider")) slider->setValue(*music);
    if (auto* slider = scene_data::assigned(*this, sound_slider, "sound_slider")) slider->setValue(*sound);
    if (auto* music_source = source(kMusicSource)) music_source->setVolume(*music);
    SoundRange(*sound, kEffectsSource);
}

void SoundManager::ButtonPress() {
    play(kButtonClip, kEffectsSource);
}

void SoundManager::LevelFail() {
    endMusicWith(kFailClip);
}

void SoundManager::LevelComplete() {
    endMusicWith(kCompleteClip);
}

void SoundManager::PressureBrake() {
    play(kPressureBrakeClip, kEffectsSource);
}

void SoundManager::Door() {
    play(kDoorClip, kEffectsSource);
}

void SoundManager::Horn() {
    play(kHornClip, kEffectsSource);
}

void SoundManager::cpsound() {
    play(kCheckpointClip, kEffectsSource);
}

void SoundManager::IndicatorTick() {
    // Clip 7 is optional, so the size is tested before play() looks it up: a list of seven clips
    // ends at index 6 and the tick is skipped.
    if (static_cast<int>(clips.size()) > kIndicatorClip) play(kIndicatorClip, kEffectsSource);
}

void SoundManager::MusicVolume() {
    DataStorage* storage = levelStorage(*this);
    auto* slider = scene_data::assigned(*this, music_slider, "music_slider");
    if (!storage || !slider) return;
    storage->MusicVolume(slider->value());
    // The volume is read back from storage rather than taken from the slider, so what is heard is
    // what is stored.
    if (auto* music = source(kMusicSource)) music->setVolume(storage->MusicVolume());
}

void SoundManager::Soundvolume() {
    DataStorage* storage = levelStorage(*this);
    auto* slider = scene_data::assigned(*this, sound_slider, "sound_slider");
    if (!storage || !slider) return;
    storage->SoundVolume(slider->value());
    // Starts at source 1, so the one-shot source follows this slider too, unlike in
    // SoundHandling().
    SoundRange(storage->SoundVolume(), kEffectsSource);
}

void SoundManager::MusicHandling(bool value) {
    if (auto* music = source(kMusicSource)) music->setMute(value);
}

// The one-shot source stays out of this, so the pause panel's buttons are still heard.
void SoundManager::SoundHandling(bool value) {
    if (value) {
        // No volume is remembered while silenced: true brings back the stored setting, including a
        // slider change made meanwhile.
        if (const auto sound = storedSound()) SoundRange(*sound, kLevelEffectsFrom);
    } else {
        SoundRange(0, kLevelEffectsFrom);
    }
    VehicleSound(value);
}

void SoundManager::VehicleSound(bool value) {
    if (value) {
        const auto sound = storedSound();
        if (!sound) return;
        // A stored 0.19 is under 0.2, so a request to switch on becomes a switch off; exactly 0.2
        // passes. The test applies to true only, so switching off works without storage.
        if (*sound < kEngineSoundMinimum) {
            log().info("True     " + decimal(*sound));
            value = false;
        }
    }
    if (auto* engine_sound = scene_data::assigned(*this, vehicle_audio, "vehicle_audio"))
        engine_sound->setActive(value);
}

void SoundManager::SoundRange(float value, int first) {
    // With two sources and first at 2 the loop does not run; a missing entry is passed over and
    // the rest still get the volume.
    for (int i = first; i < static_cast<int>(audio_source.size()); ++i) {
        if (auto* effects = source(i)) effects->setVolume(value);
    }
}

void SoundManager::play(int clip, int source_index) {
    const engine::AudioClipRef* effect = scene_data::at(*this, clips, clip, "clips");
    engine::AudioSource* target = source(source_index);
    if (effect && target) target->playOneShot(*effect);
}

// The music is over for this level: the jingle plays alone, and nothing later can restart the music.
void SoundManager::endMusicWith(int jingle) {
    engine::AudioSource* music = source(kMusicSource);
    if (!music) return;
    // The clip is dropped and the source stopped before the jingle, because the jingle plays on
    // this same source. It therefore follows the music's volume and mute, not those of the
    // effects.
    music->clip = {};
    music->stop();
    play(jingle, kMusicSource);
}

engine::AudioSource* SoundManager::source(int index) const {
    return scene_data::liveAt(*this, audio_source, index, "audio_source");
}

// An empty result means there is no storage, which callers must keep apart from a stored volume of
// 0, a valid setting.
std::optional<float> SoundManager::storedMusic() const {
    if (DataStorage* storage = levelStorage(*this)) return storage->MusicVolume();
    return std::nullopt;
}

std::optional<float> SoundManager::storedSound() const {
    if (DataStorage* storage = levelStorage(*this)) return storage->SoundVolume();
    return std::nullopt;
}

}  // namespace bus
