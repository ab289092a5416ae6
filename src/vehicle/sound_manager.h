#pragma once

#include <optional>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/slider.h"

namespace bus {

// The level's one point for audio: music and jingles on the first source, effects on the others,
// volumes kept in step with the stored settings and the level's sliders, and the bus's engine sound.
class SoundManager : public engine::Component {
  public:
    // Sources by role.
    static constexpr int kMusicSource = 0;
    static constexpr int kEffectsSource = 1;
    static constexpr int kLevelEffectsFrom = 2;

    // Clips by effect.
    static constexpr int kButtonClip = 0;
    static constexpr int kFailClip = 1;
    static constexpr int kCompleteClip = 2;
    static constexpr int kPressureBrakeClip = 3;
    static constexpr int kDoorClip = 4;
    static constexpr int kHornClip = 5;
    static constexpr int kCheckpointClip = 6;
    static constexpr int kIndicatorClip = 7;

    // The engine sound comes on only at this effects volume or more; quieter settings keep it off.
    static constexpr float kEngineSoundMinimum = 0.2f;

    static void describe(engine::TypeBuilder<SoundManager>& t);

    void start() override;

    void ButtonPress();
    void LevelFail();
    void LevelComplete();
    void PressureBrake();
    void Door();
    void Horn();
    void cpsound();
    // The indicator's tick, as its lamps light; quiet when the content gives no such clip.
    void IndicatorTick();
    void MusicVolume();
    void Soundvolume();
    void MusicHandling(bool value);
    // false silences the level's effects and the engine sound while a panel holds the game.
    void SoundHandling(bool value);
    void VehicleSound(bool value);

    // Entry 0 is the music source.
    std::vector<engine::Ref<engine::AudioSource>> audio_source;
    std::vector<engine::AudioClipRef> clips;
    engine::Ref<engine::SceneObject> vehicle_audio;
    engine::Ref<engine::Slider> music_slider;
    engine::Ref<engine::Slider> sound_slider;

  private:
    void SoundRange(float value, int first);
    void play(int clip, int source);
    void endMusicWith(int jingle);
    engine::AudioSource* source(int index) const;
    std::optional<float> storedMusic() const;
    std::optional<float> storedSound() const;
};

}  // namespace bus
