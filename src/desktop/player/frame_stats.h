#pragma once

#include <cstddef>
#include <vector>

namespace desktop {

// How long frames took on the wall clock: the last second's rate for the overlay, and the whole run's
// mean and percentiles for the report at exit.
class FrameStats {
  public:
    void add(double seconds);

    std::size_t count() const { return all_.size(); }
    double mean() const;
    // The frame time that `share` (0..1) of the frames stayed within; 0 without frames.
    double percentile(double share) const;
    // Frames in the last second of frames, and their mean time.
    double recentRate() const;
    double last() const { return all_.empty() ? 0 : all_.back(); }
    // The buffer swap's share of a frame: with a software renderer much of the drawing is finished there.
    void addSwap(double seconds) {
        lastSwap_ = seconds;
        swapTotal_ += seconds;
        ++swaps_;
    }
    double lastSwap() const { return lastSwap_; }
    double meanSwap() const { return swaps_ > 0 ? swapTotal_ / static_cast<double>(swaps_) : 0; }

  private:
    std::vector<double> all_;
    double total_ = 0;
    double lastSwap_ = 0, swapTotal_ = 0;
    std::size_t swaps_ = 0;
};

}  // namespace desktop
