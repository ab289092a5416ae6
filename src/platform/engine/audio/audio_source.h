#pragma once

#include <optional>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

class AudioSystem;
struct AudioPlay;

// A place sounds come from: its own clip (looped or once), and one-shots that overlap it. A muted
// source still plays, silently, so unmuting mid-clip picks it up where it is. Audio runs on real
// time: pausing the game's clock does not hold a clip back.
class AudioSource : public Component {
  public:
    static void describe(TypeBuilder<AudioSource>& t) {
        t.name("AudioSource")
            .field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume_)
            .field("mute", &AudioSource::mute_)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .op("Play", &AudioSource::play)
            .op("Stop", &AudioSource::stop);
    }

    void onEnable() override;
    void onDisable() override;

    // Starts the clip from its beginning; without a clip nothing plays.
    void play();
    void stop();
    void playOneShot(const AudioClipRef& oneShotClip, float volumeScale = 1);
    // The source's own clip: a clip of known length ends by itself unless it loops.
    bool isPlaying() const;

    float volume() const;
    void setVolume(float volume);
    // How loud the sound is of itself at this moment (an engine at idle is quieter than at full
    // throttle), 0..1, on top of the volume the settings give.
    float gain() const { return gain_; }
    void setGain(float gain);
    // Playback speed of the source's looped clip, 0.25..4: an engine's note rises with its speed.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool mute() const { return mute_; }
    void setMute(bool mute);

    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = true;

  private:
    AudioSystem& audio() const;
    bool canPlay(const char* what) const;
    void sound(const AudioPlay& play);
    void updateLevel();
    double now() const;

    float volume_ = 1;
    float gain_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    bool sounding_ = false;  // Something was handed to the backend since the last stop.
    double startedAt_ = 0;
    std::optional<double> length_;
};

}  // namespace engine
