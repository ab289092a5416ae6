#pragma once

#include <array>
#include <cstddef>

namespace desktop {

// How long the renderer spent in each pass of a frame, so that a slow frame names the pass that made it
// slow. A software renderer rasterises at its next flush, and its own timer queries overlap one another,
// so a pass is timed on the wall clock from a finished GL to a finished GL. The finishes cost a little,
// which is why timing is off unless asked for.
class PassTimer {
  public:
    // The sun's shadow map, the opaque lit geometry, the sky, the see-through geometry, the canvas.
    enum Pass : std::size_t { Sun, Lit, Sky, Blend, Ui, kPasses };
    static constexpr std::array<const char*, kPasses> kNames{"sun", "lit", "sky", "blend", "ui"};

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // One pass at a time; passes may be left out of a frame.
    void begin(Pass pass);
    void end();
    // Closes the frame's timings.
    void endFrame();

    // Milliseconds of the last timed frame, and the mean over every timed frame.
    double lastMs(Pass pass) const { return last_[pass]; }
    double meanMs(Pass pass) const { return frames_ > 0 ? total_[pass] / static_cast<double>(frames_) : 0; }
    long timedFrames() const { return frames_; }

  private:
    bool enabled_ = false;
    bool open_ = false;
    bool timedThisFrame_ = false;
    Pass pass_ = Sun;
    double started_ = 0;
    std::array<double, kPasses> frame_{};
    std::array<double, kPasses> last_{};
    std::array<double, kPasses> total_{};
    long frames_ = 0;
};

}  // namespace desktop
