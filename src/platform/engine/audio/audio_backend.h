#pragma once

#include <string>

namespace engine {

class AudioSource;

// One sound a source starts: its clip, or a one-shot that overlaps whatever the source already plays.
struct AudioPlay {
    std::string clip;
    float volume = 1;  // The source's volume and gain, times the one-shot's scale.
    float pitch = 1;   // Playback speed of a looped clip: 2 an octave up.
    bool muted = false;
    bool loop = false;
    bool oneShot = false;
};

// Where audio sources sound: the desktop mixer, or the recording that headless runs keep.
// A source's voices are keyed by the source; a source is stopped before it goes away.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // A play that is not a one-shot replaces the source's clip, leaving its one-shots sounding.
    virtual void play(const AudioSource& source, const AudioPlay& play) = 0;
    // Silences every voice of the source, its one-shots too.
    virtual void stop(const AudioSource& source) = 0;
    // The source's volume or mute flag changed: its voices follow.
    virtual void setLevel(const AudioSource& source, float volume, bool muted) = 0;
    // The source's pitch changed: its looped clip follows. One-shots keep their own pitch.
    virtual void setPitch(const AudioSource& source, float pitch) = 0;
};

}  // namespace engine
