#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace desktop {

// A looped clip played at a speed that may change while it sounds: the engine's note rising with the
// bus's speed. It reads the clip's own 16-bit stereo frames at the pitch's rate, between frames by
// straight-line interpolation, and writes the frames the mixer asks for. The pitch is set from the
// game's thread and read on the audio thread.
class PitchedLoop {
  public:
    // `samples` (left, right, left, ...) stay the caller's and outlive the loop.
    PitchedLoop(const std::int16_t* samples, std::size_t frames) : samples_(samples), frames_(frames) {}

    void setPitch(float pitch) { pitch_.store(pitch, std::memory_order_relaxed); }
    float pitch() const { return pitch_.load(std::memory_order_relaxed); }
    // Fills `frames` stereo frames of `out` and moves on through the clip.
    void render(std::int16_t* out, std::size_t frames);

    // As an SDL_mixer channel effect: `stream` is the channel's output, rewritten from the clip.
    static void effect(int channel, void* stream, int length, void* loop);

  private:
    const std::int16_t* samples_;
    std::size_t frames_;
    double position_ = 0;  // In frames; touched by the audio thread only.
    std::atomic<float> pitch_{1};
};

}  // namespace desktop
