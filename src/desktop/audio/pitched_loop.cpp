/*
 * Resamples a looping stereo clip into the mixer's output buffer, with the read position carried
 * from one buffer to the next so that they join without a jump.
 */
#include "desktop/audio/pitched_loop.h"

#include <cmath>

namespace desktop {

void PitchedLoop::render(std::int16_t* out, std::size_t frames) {
    if (frames_ == 0) {
        for (std::size_t i = 0; i < frames * 2; ++i)
            out[i] = 0;
        return;
    }
    // Read once per buffer, so a pitch change is heard from the next buffer on.
    double step = pitch();
    for (std::size_t f = 0; f < frames; ++f) {
        auto at = static_cast<std::size_t>(position_);
        double t = position_ - static_cast<double>(at);
        std::size_t next = at + 1 == frames_ ? 0 : at + 1;  // The loop's end runs into its start.
        for (std::size_t c = 0; c < 2; ++c) {
            double a = samples_[at * 2 + c], b = samples_[next * 2 + c];
            // At position 2.25, samples of 100 and 200 in frames 2 and 3 give 125.
            out[f * 2 + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
        position_ += step;
        // The remainder keeps the fraction and copes with steps longer than the clip: in 10
        // frames, 9.5 plus 1.5 wraps to 1.
        if (position_ >= static_cast<double>(frames_))
            position_ = std::fmod(position_, static_cast<double>(frames_));
    }
}

void PitchedLoop::effect(int /*channel*/, void* stream, int length, void* loop) {
    // The mixer gives the length in bytes: 4096 bytes are 1024 stereo frames.
    static_cast<PitchedLoop*>(loop)->render(static_cast<std::int16_t*>(stream),
                                            static_cast<std::size_t>(length) / (2 * sizeof(std::int16_t)));
}

}  // namespace desktop
