/*
 * Stores every frame time in order beside a running total, so the mean needs no loop, while
 * percentiles and the recent rate are worked out from the list when asked.
 */
#include "desktop/player/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void FrameStats::add(double seconds) {
    all_.push_back(seconds);
    total_ += seconds;
}

double FrameStats::mean() const {
    return all_.empty() ? 0 : total_ / static_cast<double>(all_.size());
}

double FrameStats::percentile(double share) const {
    if (all_.empty()) return 0;
    std::vector<double> sorted = all_;
    // Nearest rank: the smallest time that at least `share` of the frames do not exceed.
    auto rank =
        static_cast<std::size_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size())));
    // Ten frames at a share of 0.95 give rank 10, index 9; a share of 0 gives rank 0, held at
    // index 0.
    std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

double FrameStats::recentRate() const {
    double sum = 0;
    std::size_t frames = 0;
    // The frame that reaches one second is counted too, hence the division by the real sum: three
    // frames of 0.4 s give 3 / 1.2 = 2.5.
    for (auto it = all_.rbegin(); it != all_.rend() && sum < 1.0; ++it, ++frames)
        sum += *it;
    return sum > 0 ? static_cast<double>(frames) / sum : 0;
}

}  // namespace desktop
