#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/autoplay/live_counts.h"

namespace app {

// Live objects must not pile up from level to level: each start of a level is compared with the
// earlier starts of the same kind (same level, bus and scheme, so that like meets like). The first
// starts of a kind only set its mark: what the game fills once, on its first visit, may grow then.
class LevelStartCheck {
  public:
    static constexpr int kWarmUpStarts = 1;

    // A failure line when `counts` are above the mark of `kind`; nullopt when they are not.
    std::optional<std::string> levelStarted(const std::string& kind, const LiveCounts& counts);
    std::size_t peakObjects() const { return peakObjects_; }

  private:
    struct Mark {
        LiveCounts counts;
        int starts = 0;
    };

    std::map<std::string, Mark> marks_;
    std::size_t peakObjects_ = 0;
};

}  // namespace app
