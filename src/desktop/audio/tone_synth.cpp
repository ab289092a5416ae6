#include "desktop/audio/tone_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace desktop {

namespace {

constexpr double kFadeSeconds = 0.005;
constexpr double kTwoPi = 2 * std::numbers::pi;

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A fixed noise from a sample's number, so the same clip is made the same every time.
double noiseAt(long n) {
    auto h = static_cast<std::uint32_t>(n) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<double>(h & 0xffffff) / static_cast<double>(0x800000) - 1.0;
}

// Noise smoothed over `width` samples: darker the wider.
double softNoise(double t, int width) {
    long n = std::lround(t * ToneSynth::kSampleRate);
    double sum = 0;
    for (int k = 0; k < width; ++k)
        sum += noiseAt(n - k);
    return sum / std::sqrt(static_cast<double>(width));
}

// Songs ask for a few pitches tens of thousands of times a second: the ratios of the steps they use are
// worked out once, each exactly as a direct call would work it out.
constexpr int kLowestStep = -24, kHighestStep = 48;

double semitone(double root, int steps) {
    static const auto ratios = [] {
        std::array<double, kHighestStep - kLowestStep + 1> r{};
        for (int s = kLowestStep; s <= kHighestStep; ++s)
            r[static_cast<std::size_t>(s - kLowestStep)] = std::pow(2.0, s / 12.0);
        return r;
    }();
    if (steps < kLowestStep || steps > kHighestStep) return root * std::pow(2.0, steps / 12.0);
    return root * ratios[static_cast<std::size_t>(steps - kLowestStep)];
}

// An engine: the firing note and its overtones, throbbing at half the note, with a little rasp.
double engine(double f, double t) {
    double s = 0;
    for (int k = 1; k <= 7; ++k)
        s += std::sin(kTwoPi * k * f * t + k * 0.7) / (k * 0.9);
    double throb = 0.75 + 0.25 * std::sin(kTwoPi * f * 0.5 * t);
    return std::tanh(0.55 * s * throb) * 0.9 + 0.06 * softNoise(t, 6);
}

// Air let out of a valve: loud at once, dying away; `tone` sets how bright it is.
double hiss(double tone, double t, double seconds) {
    int width = std::clamp(static_cast<int>(4000 / std::max(tone, 1.0)), 1, 24);
    double attack = std::min(1.0, t / 0.015);
    double decay = std::exp(-3.0 * std::max(0.0, t - 0.1) / std::max(seconds, 0.2));
    return 0.55 * softNoise(t, width) * attack * decay;
}

double horn(double f, double t, double seconds) {
    auto reed = [t](double hz) {
        double s = 0;
        for (int k = 1; k <= 7; k += 2)
            s += std::sin(kTwoPi * k * hz * t) / k;
        return s;
    };
    double edge = std::min({1.0, t / 0.02, (seconds - t) / 0.08});
    return 0.4 * (reed(f) + reed(f * 1.26)) * std::max(edge, 0.0);
}

double tick(double f, double t) {
    // Two clicks of a relay, the second lower.
    double first = std::sin(kTwoPi * f * t) * std::exp(-t / 0.004);
    double u = t - 0.06;
    double second = u > 0 ? 0.6 * std::sin(kTwoPi * f * 0.7 * u) * std::exp(-u / 0.004) : 0;
    return 0.8 * (first + second);
}

// A bell-like note: a sine with a quieter fifth above, dying away.
double bell(double f, double t) {
    if (t < 0) return 0;
    return (std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * f * 3 * t)) * std::exp(-t * 4);
}

double notes(double root, double t, double seconds, const std::array<int, 4>& steps) {
    double each = seconds / static_cast<double>(steps.size());
    double s = 0;
    for (std::size_t k = 0; k < steps.size(); ++k)
        s += bell(semitone(root, steps[k]), t - each * static_cast<double>(k));
    return 0.45 * s;
}

// A song on a loop of four chords, two bars each at 120 beats a minute: a melody over a walking bass,
// a kick on every beat, a snare on two and four and the hats between. A bright key above 220 Hz and a
// darker progression below it.
double song(double root, double t) {
    constexpr double kBeat = 0.5;
    const bool bright = root > 220;
    const std::array<int, 4> chords =
        bright ? std::array<int, 4>{0, 7, 9, 5} : std::array<int, 4>{9, 5, 0, 7};
    // Scale steps of the melody over each chord, eighth notes; -1 rests.
    const std::array<int, 16> tune = {0, 4, 7, 4, 9, 7, 4, -1, 2, 4, 7, 9, 7, 4, 2, -1};
    double beat = t / kBeat;
    auto beatIndex = static_cast<long>(beat);
    double inBeat = (beat - static_cast<double>(beatIndex)) * kBeat;
    int chord = chords[static_cast<std::size_t>((beatIndex / 8) % 4)];
    bool minor = chord == 9;

    double bassHz = semitone(root / 4, chord + ((beatIndex % 2) ? 7 : 0));
    double bass = std::sin(kTwoPi * bassHz * t) * std::exp(-inBeat * 3) * 0.35;

    auto eighth = static_cast<long>(t / (kBeat / 2));
    double inEighth = t - static_cast<double>(eighth) * (kBeat / 2);
    int step = tune[static_cast<std::size_t>(eighth % 16)];
    double lead = 0;
    if (step >= 0) {
        int third = minor && step == 4 ? 3 : step;
        double hz = semitone(root, chord + third);
        lead = (std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2 * hz * t)) * std::exp(-inEighth * 5) *
               0.22;
    }
    double pad = 0;
    for (int k : {0, minor ? 3 : 4, 7})
        pad += std::sin(kTwoPi * semitone(root / 2, chord + k) * t);
    pad *= 0.035;

    double kick =
        std::sin(kTwoPi * (50 + 90 * std::exp(-inBeat * 30)) * inBeat) * std::exp(-inBeat * 9) * 0.4;
    double snare = (beatIndex % 2 == 1) ? softNoise(t, 2) * std::exp(-inBeat * 18) * 0.16 : 0;
    double hat = inEighth < 0.05
                     ? noiseAt(std::lround(t * ToneSynth::kSampleRate)) * std::exp(-inEighth * 90) * 0.05
                     : 0;
    return std::tanh((bass + lead + pad + kick + snare + hat) * 1.1) * 0.9;
}

}  // namespace

std::optional<ToneSynth::Wave> ToneSynth::parseWave(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "noise") return Wave::Noise;
    if (name == "engine") return Wave::Engine;
    if (name == "hiss") return Wave::Hiss;
    if (name == "horn") return Wave::Horn;
    if (name == "tick") return Wave::Tick;
    if (name == "chime") return Wave::Chime;
    if (name == "rise") return Wave::Rise;
    if (name == "fall") return Wave::Fall;
    if (name == "song") return Wave::Song;
    return std::nullopt;
}

double ToneSynth::sample(Wave wave, double hertz, double t, double seconds) {
    double phase = std::fmod(t * hertz, 1.0);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Noise:
            return noiseAt(std::lround(t * kSampleRate));
        case Wave::Engine:
            return engine(hertz, t);
        case Wave::Hiss:
            return hiss(hertz, t, seconds);
        case Wave::Horn:
            return horn(hertz, t, seconds);
        case Wave::Tick:
            return tick(hertz, t);
        case Wave::Chime:
            return notes(hertz, t, seconds, {0, 7, 12, 12});
        case Wave::Rise:
            return notes(hertz, t, seconds, {0, 4, 7, 12});
        case Wave::Fall:
            return notes(hertz, t, seconds, {7, 3, 0, -5});
        case Wave::Song:
            return song(hertz, t);
    }
    return 0;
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
    double fade = kFadeSeconds * kSampleRate;
    for (std::uint32_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double s = std::clamp(sample(wave, hertz, t, seconds), -1.0, 1.0);
        double envelope =
            std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
        auto value = static_cast<std::int16_t>(std::lround(s * envelope * volume * 32767.0));
        put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

}  // namespace desktop
