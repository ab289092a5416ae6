/*
 * Turns clock readings into frame deltas and running totals, and picks the frame rate to aim for.
 */
#include "platform/engine/core/time.h"

#include <algorithm>

namespace engine {

Time::Time(const Clock& clock) : clock_(clock), origin_(clock.seconds()), lastFrame_(origin_) {}

void Time::beginFrame() {
    double now = clock_.seconds();
    // Clamped to 0..1/3 s: after a 2 s stall the frame advances by about 0.333 s, and a clock that
    // steps back gives 0.
    unscaledDeltaTime_ = static_cast<float>(std::clamp(now - lastFrame_, 0.0, double(kMaxDeltaTime)));
    lastFrame_ = now;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

int Time::effectiveFrameRate() const {
    if (targetFrameRate_ > 0) return targetFrameRate_;
    if (displayRefreshRate_ > 0) return displayRefreshRate_;
    return 60;
}

}  // namespace engine
