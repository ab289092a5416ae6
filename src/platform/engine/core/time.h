#pragma once

#include <cmath>
#include <cstdint>

#include "platform/engine/core/clock.h"

namespace engine {

// Frame times and the global time scale. Only game code sets the scale; the engine never changes it.
class Time {
  public:
    static constexpr float kFixedDeltaTime = 1.0f / 60.0f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    explicit Time(const Clock& clock);

    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float timeScale() const { return timeScale_; }
    // Not a finite positive number (NaN, negative) stops time rather than poisoning every clock.
    void setTimeScale(float scale) { timeScale_ = std::isfinite(scale) && scale > 0 ? scale : 0; }

    double time() const { return time_; }                  // Scaled game time since start.
    double unscaledTime() const { return unscaledTime_; }  // Sum of clamped unscaled frame times.
    double realtimeSinceStartup() const { return clock_.seconds() - origin_; }  // Not clamped.
    double utcNow() const { return clock_.utcSeconds(); }
    std::int64_t frameCount() const { return frameCount_; }

    // The frame rate the game asks for (0: none set) and the display's (0: unknown); the host honours
    // the first, falling back to the second and then to 60.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int displayRefreshRate() const { return displayRefreshRate_; }
    void setDisplayRefreshRate(int hz) { displayRefreshRate_ = hz; }
    int effectiveFrameRate() const;

    // Engine side: start a frame from the clock, and mark the fixed steps.
    void beginFrame();
    void setInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }

  private:
    const Clock& clock_;
    double origin_;
    double lastFrame_;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = 0;
    int displayRefreshRate_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
