#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The run's one source of randomness, seeded by the host. Tests and scripts can rig the next draws.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}

    void seed(std::uint64_t seed) { generator_.seed(seed); }
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

    // The next draws return these values in order, each clamped into its draw's range.
    void rig(std::initializer_list<double> values) { rigged_.insert(rigged_.end(), values); }
    void rig(double value) { rigged_.push_back(value); }
    std::size_t riggedLeft() const { return rigged_.size(); }

  private:
    std::mt19937_64 generator_;
    std::deque<double> rigged_;
};

}  // namespace engine
