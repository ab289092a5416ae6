#pragma once

namespace desktop {

// Holds the loop to a frame rate: each frame ends no sooner than one period after the last one's
// planned end. A frame that runs late starts the count afresh instead of rushing to catch up.
class FramePacer {
  public:
    // Seconds on a monotonic clock, for the first frame's start.
    explicit FramePacer(double now) : deadline_(now) {}

    // Sleeps until this frame's end at `framesPerSecond`, returning the time then.
    double waitForNextFrame(int framesPerSecond);
    // The time the pacer would wait until, for tests.
    static double nextDeadline(double deadline, double now, int framesPerSecond);

  private:
    double deadline_;
};

}  // namespace desktop
