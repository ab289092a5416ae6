#pragma once

#include <cstdint>

namespace engine {

// Where the engine reads the time: a monotonic clock for frame times and real-time waits, and UTC from
// the same source so that time spent away (and tests) move both together.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double seconds() const = 0;     // Monotonic, from an arbitrary origin.
    virtual double utcSeconds() const = 0;  // Seconds since 1970-01-01 UTC.
};

// The wall clock, for the windowed host.
class SystemClock : public Clock {
  public:
    double seconds() const override;
    double utcSeconds() const override;
};

// A clock that moves only when told: headless runs and tests step it by a fixed frame time.
class ManualClock : public Clock {
  public:
    explicit ManualClock(double utcStart = 1798761600.0) : utc_(utcStart) {}  // 2027-01-01 00:00 UTC.

    double seconds() const override { return seconds_; }
    double utcSeconds() const override { return utc_; }
    void advance(double dt) {
        seconds_ += dt;
        utc_ += dt;
    }

  private:
    double seconds_ = 0;
    double utc_;
};

}  // namespace engine
