#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "desktop/audio/pitched_loop.h"
#include "desktop/audio/tone_synth.h"
#include "vehicle/engine_sound.h"

namespace {

using desktop::PitchedLoop;
using desktop::ToneSynth;

constexpr double kEngineHz = 40;  // The content's engine clip.
constexpr int kRate = ToneSynth::kSampleRate;

// The engine clip as the mixer holds it: 16-bit stereo at half scale, two seconds of whole cycles.
std::vector<std::int16_t> engineClip() {
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 2 * kRate; ++i) {
        double s = ToneSynth::sample(ToneSynth::Wave::Engine, kEngineHz, static_cast<double>(i) / kRate, 2);
        auto v = static_cast<std::int16_t>(std::lround(s * 0.5 * 32767));
        frames.insert(frames.end(), {v, v});
    }
    return frames;
}

// The lag within a fifth either way of `near` (Hz) at which the left channel best repeats, as a frequency: a
// clip read at the wrong speed repeats best at a window's edge, well away from the pitch expected.
double fundamental(const std::vector<std::int16_t>& stereo, double near) {
    std::size_t n = stereo.size() / 2;
    double best = -1;
    int bestLag = 0;
    for (int lag = static_cast<int>(kRate / near / 1.2); lag <= static_cast<int>(kRate / near * 1.2); ++lag) {
        double sum = 0, energy = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < n; ++i) {
            double a = stereo[2 * i], b = stereo[2 * (i + static_cast<std::size_t>(lag))];
            sum += a * b;
            energy += a * a;
        }
        double score = energy > 0 ? sum / energy : 0;
        if (score > best) {
            best = score;
            bestLag = lag;
        }
    }
    return bestLag ? static_cast<double>(kRate) / bestLag : 0;
}

double rms(const std::vector<std::int16_t>& stereo) {
    double sum = 0;
    for (std::int16_t s : stereo)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(stereo.size()));
}

// The engine's voice as the player mixes it at each speed: the loop read at the note's pitch and
// scaled by its gain, a quarter second into a buffer.
TEST(EngineNote, TheMixRisesInPitchAndLoudnessWithTheBusSpeed) {
    std::vector<std::int16_t> clip = engineClip();
    double lastHz = 0, lastLoudness = 0;
    for (float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        bus::EngineSound::Note note = bus::EngineSound::noteFor(share, share > 0 ? 1.0f : 0.0f);
        PitchedLoop loop(clip.data(), clip.size() / 2);
        loop.setPitch(note.pitch);
        std::vector<std::int16_t> mix(static_cast<std::size_t>(kRate / 4) * 2);
        loop.render(mix.data(), mix.size() / 2);
        for (std::int16_t& s : mix)
            s = static_cast<std::int16_t>(std::lround(s * note.gain));
        double hz = fundamental(mix, kEngineHz * note.pitch), loudness = rms(mix);
        EXPECT_NEAR(hz, kEngineHz * note.pitch, kEngineHz * note.pitch * 0.05) << "at " << share;
        EXPECT_GT(hz, lastHz) << "at " << share;
        EXPECT_GT(loudness, lastLoudness) << "at " << share;
        lastHz = hz;
        lastLoudness = loudness;
    }
    EXPECT_NEAR(bus::EngineSound::noteFor(0, 0).pitch, bus::EngineSound::kIdlePitch, 1e-6f) << "idle at rest";
}

TEST(EngineNote, TheLoopComesRoundWithoutAJumpAndStaysInRange) {
    std::vector<std::int16_t> clip = engineClip();
    PitchedLoop loop(clip.data(), clip.size() / 2);
    loop.setPitch(1.7f);
    std::vector<std::int16_t> out(static_cast<std::size_t>(kRate) * 2 * 3);  // Round the loop twice and more.
    loop.render(out.data(), out.size() / 2);
    int largestStep = 0;
    for (std::size_t i = 2; i < out.size(); i += 2)
        largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
    EXPECT_LT(largestStep, 6000) << "no click where the clip wraps";
    PitchedLoop empty(nullptr, 0);
    std::vector<std::int16_t> silence(8, 1);
    empty.render(silence.data(), 4);
    EXPECT_EQ(silence, std::vector<std::int16_t>(8, 0));
}

// Every made sound stays inside full scale, so the mixer's sum of a few is what clips, not one alone.
TEST(EngineNote, EveryMadeSoundStaysUnderFullScale) {
    using W = ToneSynth::Wave;
    for (W wave : {W::Engine, W::Hiss, W::Horn, W::Tick, W::Chime, W::Rise, W::Fall, W::Song}) {
        double peak = 0, energy = 0;
        for (int i = 0; i < kRate * 2; i += 3) {
            double s = ToneSynth::sample(wave, 300, static_cast<double>(i) / kRate, 2);
            peak = std::max(peak, std::abs(s));
            energy += s * s;
        }
        EXPECT_LE(peak, 1.0) << static_cast<int>(wave);
        EXPECT_GT(energy, 1.0) << static_cast<int>(wave) << " is not silent";
    }
}

}  // namespace
