/*
 * Checks synthesized tones by reading the WAV bytes directly: header fields at fixed offsets, then
 * 16-bit samples. Pitch is judged by counting sign changes and noise by counting loud samples, so
 * no audio device is needed.
 */
#include "desktop/audio/tone_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using desktop::ToneSynth;

// Samples start after the 44-byte header, two bytes each, so sample 3 is at byte 50. Copying the
// bytes avoids reading through a misaligned pointer.
std::int16_t sampleAt(const std::string& wav, std::size_t i) {
    std::int16_t s;
    std::memcpy(&s, wav.data() + 44 + i * 2, 2);
    return s;
}

std::uint32_t word(const std::string& wav, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, wav.data() + at, 4);
    return v;
}

TEST(ToneSynth, MakesAWavFileOfTheLengthAskedWithSoftEnds) {
    std::string wav = ToneSynth::wav(440, 0.5, ToneSynth::Wave::Square, 0.5f);
    std::size_t samples = ToneSynth::kSampleRate / 2;
    ASSERT_EQ(wav.size(), 44 + samples * 2);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first eight bytes, which are the tag and the size itself.
    EXPECT_EQ(word(wav, 4), wav.size() - 8);
    EXPECT_EQ(word(wav, 40), samples * 2);
    EXPECT_EQ(word(wav, 24), static_cast<std::uint32_t>(ToneSynth::kSampleRate));
    EXPECT_EQ(sampleAt(wav, 0), 0) << "faded in";
    // Half of 32767 is about 16384; the sign depends on where in the cycle the sample falls.
    EXPECT_NEAR(std::abs(sampleAt(wav, samples / 2 + 10)), 16384, 2) << "a square wave at half volume";
    EXPECT_LE(std::abs(sampleAt(wav, samples - 1)), 100) << "faded out";
}

TEST(ToneSynth, SineCrossesZeroAtItsPitchAndNoiseIsNotSilent) {
    std::string wav = ToneSynth::wav(100, 0.1, ToneSynth::Wave::Sine);
    int crossings = 0;
    for (std::size_t i = 1; i < (wav.size() - 44) / 2; ++i)
        crossings += (sampleAt(wav, i - 1) < 0) != (sampleAt(wav, i) < 0);
    EXPECT_NEAR(crossings, 20, 2);  // Two a cycle, ten cycles.
    std::string noise = ToneSynth::wav(0, 0.05, ToneSynth::Wave::Noise);
    int loud = 0;
    for (std::size_t i = 0; i < (noise.size() - 44) / 2; ++i)
        loud += std::abs(sampleAt(noise, i)) > 1000;
    EXPECT_GT(loud, 1000);
    EXPECT_FALSE(ToneSynth::parseWave("triangle"));
}

}  // namespace
