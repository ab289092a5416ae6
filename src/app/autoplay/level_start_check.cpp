/*
 * Keeps a mark per kind and describes any later start that rises above it; the mark itself is not
 * raised then, so lasting growth is reported at every start.
 */
#include "app/autoplay/level_start_check.h"

#include <algorithm>

namespace app {

std::optional<std::string> LevelStartCheck::levelStarted(const std::string& kind, const LiveCounts& counts) {
    peakObjects_ = std::max(peakObjects_, counts.objects);
    Mark& mark = marks_[kind];
    // With one warm-up start, the first call sets the mark and the second is compared as start 2.
    if (mark.starts++ < kWarmUpStarts) {
        mark.counts = mark.starts == 1 ? counts : LiveCounts::highest(mark.counts, counts);
        return std::nullopt;
    }
    if (!counts.exceeds(mark.counts)) return std::nullopt;
    return "live objects grew at the start of " + kind + " (start " + std::to_string(mark.starts) +
           "): " + counts.text() + ", before at most " + mark.counts.text();
}

}  // namespace app
