#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// Sounds made from a clip's description instead of a file: a tone of a pitch and length, as a sine, a
// square or noise, written as an in-memory WAV file so the mixer converts it like any other.
class ToneSynth {
  public:
    enum class Wave { Sine, Square, Noise };
    static constexpr int kSampleRate = 44100;

    static std::optional<Wave> parseWave(std::string_view name);
    // Mono 16-bit PCM, faded in and out over a few milliseconds so it starts and stops without a click.
    static std::string wav(double hertz, double seconds, Wave wave, float volume = 0.5f);
};

}  // namespace desktop
