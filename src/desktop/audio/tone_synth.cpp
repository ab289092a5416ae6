#include "desktop/audio/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {

namespace {

constexpr double kFadeSeconds = 0.005;

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::optional<ToneSynth::Wave> ToneSynth::parseWave(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

std::string ToneSynth::wav(double hertz, double seconds, Wave wave, float volume) {
    auto count = static_cast<std::uint32_t>(std::max(0.0, seconds) * kSampleRate);
    std::string out = "RIFF";
    put32(out, 36 + count * 2);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, count * 2);
    std::uint32_t noise = 0x12345678u;
    double fade = kFadeSeconds * kSampleRate;
    for (std::uint32_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double phase = std::fmod(t * hertz, 1.0);
        double s = 0;
        switch (wave) {
            case Wave::Sine:
                s = std::sin(2 * std::numbers::pi * phase);
                break;
            case Wave::Square:
                s = phase < 0.5 ? 1.0 : -1.0;
                break;
            case Wave::Noise:
                noise = noise * 1664525u + 1013904223u;
                s = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
                break;
        }
        double envelope =
            std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
        auto sample = static_cast<std::int16_t>(std::lround(s * envelope * volume * 32767.0));
        put16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace desktop
