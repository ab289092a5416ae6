#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/audio/clip_bank.h"
#include "desktop/audio/pitched_loop.h"
#include "platform/engine/audio/audio_backend.h"

namespace desktop {

// Audio sources through SDL2_mixer: a source's own clip sounds on a channel of its own, each one-shot
// on another, so they overlap; volume and mute follow the source, and a looped clip's pitch too,
// through a channel effect that reads the clip at the source's speed. Channels are added as sources
// need them.
class MixerAudioBackend : public engine::AudioBackend {
  public:
    static constexpr int kMaxChannels = 256;

    // Opens the audio device; nullptr with the reason when there is none.
    static std::unique_ptr<MixerAudioBackend> open(ClipBank& clips, std::string* error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void play(const engine::AudioSource& source, const engine::AudioPlay& play) override;
    void stop(const engine::AudioSource& source) override;
    void setLevel(const engine::AudioSource& source, float volume, bool muted) override;
    void setPitch(const engine::AudioSource& source, float pitch) override;

    // Voices still sounding, for tests and the frame overlay.
    int soundingVoices();

  private:
    // Only open() makes one, once the device is open.
    struct OpenedDevice {
        explicit OpenedDevice() = default;
    };

  public:
    MixerAudioBackend(OpenedDevice, ClipBank& clips);

  private:
    struct Voice {
        const engine::AudioSource* source;
        int channel;
        bool oneShot;
        float scale;  // A one-shot's share of its source's volume.
        // A looped clip's reader at its pitch. The mixer drops a channel's effects when the channel
        // stops, before the voice is let go.
        std::shared_ptr<PitchedLoop> pitched;
    };

    void prune();
    int freeChannel();
    static int mixerVolume(float volume, bool muted);
    static bool stereo16();

    ClipBank& clips_;
    std::vector<Voice> voices_;
    int channels_ = 16;
};

}  // namespace desktop
