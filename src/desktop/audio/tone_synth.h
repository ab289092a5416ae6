#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// Sounds made from a clip's description instead of a file, written as an in-memory WAV file so the
// mixer converts it like any other: a plain tone (sine, square, noise), or one of the game's own
// sounds made on a pitch: an engine's loop, a pneumatic hiss, a two-note horn, a tick, a chime, a
// rising or falling jingle, and a song (melody, bass and drums on a chord loop) in the key of the
// pitch. Everything stays under full scale, so several at once do not clip in the mixer.
class ToneSynth {
  public:
    enum class Wave { Sine, Square, Noise, Engine, Hiss, Horn, Tick, Chime, Rise, Fall, Song };
    static constexpr int kSampleRate = 44100;

    static std::optional<Wave> parseWave(std::string_view name);
    // Mono 16-bit PCM, faded in and out over a few milliseconds so it starts and stops without a click.
    static std::string wav(double hertz, double seconds, Wave wave, float volume = 0.5f);
    // The sample at `t` seconds of `seconds`, -1..1 before the volume; what wav() writes.
    static double sample(Wave wave, double hertz, double t, double seconds);
};

}  // namespace desktop
